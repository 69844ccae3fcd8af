// The overlay's rectangles, its text and the pause and volume layouts.
#include "modern/overlay.h"

#include <algorithm>

#include "modern/glyph_font.h"
#include "modern/translation.h"

namespace modern {

namespace {

// Turns panels, text and bars into filled rectangles on a 640 x 480 picture, appended to the fixed
// arrays of an Overlay that the caller owns. Text and frames go through AddRect, so its checks
// cover them too. The layouts measure their words first, place the panel from those sizes, then
// add the background before what lies on it, as the order of adding is the order in the array.
// Nothing here resets the counts or the dim flag, so layouts called one after another on the same
// Overlay add up.
constexpr int32_t kPictureWidth = 640;
constexpr int32_t kPictureHeight = 480;

}  // namespace

void AddRect(Overlay& overlay, int32_t x, int32_t y, int32_t w, int32_t h, Ink ink) {
    // An empty or negative size takes no slot, so callers may pass computed sizes unchecked. The
    // test for a full array must come before the write below, which uses count as its index.
    if (overlay.count == overlay.rects.size() || w <= 0 || h <= 0) return;
    overlay.rects[overlay.count++] = {static_cast<int16_t>(x), static_cast<int16_t>(y),
                                      static_cast<int16_t>(w), static_cast<int16_t>(h), ink};
}

void AddSprite(Overlay& overlay, int32_t atlas, const draw::RECT& source, int32_t x, int32_t y) {
    // Sprites have their own array and count, so running out of rectangles does not stop them.
    if (overlay.spriteCount == overlay.sprites.size()) return;
    overlay.sprites[overlay.spriteCount++] = {atlas, source, static_cast<int16_t>(x),
                                              static_cast<int16_t>(y)};
}

void AddFrame(Overlay& overlay, int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness, Ink ink) {
    AddRect(overlay, x, y, w, thickness, ink);
    AddRect(overlay, x, y + h - thickness, w, thickness, ink);
    // The sides start below the top bar and end above the bottom one, so no corner is covered
    // twice, which a translucent ink would show as a darker spot. With h 452 and thickness 2 each
    // side is 448 tall.
    AddRect(overlay, x, y + thickness, thickness, h - 2 * thickness, ink);
    AddRect(overlay, x + w - thickness, y + thickness, thickness, h - 2 * thickness, ink);
}

uint32_t InkColour(Ink ink) {
    switch (ink) {
        case Ink::Shadow:
            return 0xA0000000;
        case Ink::Panel:
            return 0xC8101018;
        case Ink::Text:
            return 0xFFFFFFFF;
        case Ink::BarOn:
        case Ink::Accent:
            return 0xFFFFCC40;
        case Ink::BarOff:
            return 0xFF505058;
        case Ink::BarMuted:
            return 0xFF969696;
        case Ink::Faint:
            return 0xFFA8A8B8;
        case Ink::Ring:
            return 0xFFFFFFFF;
        case Ink::Landing:
            return 0x60FFFFFF;
        case Ink::Turns:
            return 0xFFFFCC40;
        case Ink::Backdrop:
            return 0xF0181824;
    }
    // Reached only by a value outside the enumeration, as each ink has its case above.
    return 0xFFFFFFFF;
}

int32_t TextWidth(std::string_view text, int32_t scale) {
    if (text.empty()) return 0;
    const auto n = static_cast<int32_t>(text.size());
    // Each character takes six columns, the last one without its gap: five characters at scale 8
    // are (5 * 6 - 1) * 8 = 232 wide.
    return (n * (kGlyphWidth + 1) - 1) * scale;
}

void AddText(Overlay& overlay, std::string_view text, int32_t x, int32_t y, int32_t scale, Ink ink) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* rows = Glyph(text[i]);
        // The position comes from the index i, so a skipped character still leaves its cell blank
        // and the text keeps the width TextWidth gives.
        if (rows == nullptr) continue;
        const int32_t left = x + static_cast<int32_t>(i) * (kGlyphWidth + 1) * scale;
        for (int32_t row = 0; row < kGlyphHeight; ++row) {
            int32_t column = 0;
            while (column < kGlyphWidth) {
                // Column 0 is bit 4 of the row, so the shift runs from 4 down to 0.
                const auto lit = [&](int32_t c) { return (rows[row] >> (kGlyphWidth - 1 - c)) & 1; };
                if (!lit(column)) {
                    ++column;
                    continue;
                }
                const int32_t start = column;
                // The bound is tested before the bit, which keeps the shift from going negative. A
                // row 01110 gives one rectangle, from column 1 and three columns wide.
                while (column < kGlyphWidth && lit(column))
                    ++column;
                AddRect(overlay, left + start * scale, y + row * scale, (column - start) * scale, scale, ink);
            }
        }
    }
}

void LayoutPause(Overlay& overlay) {
    constexpr int32_t kScale = 8;
    // TRANSLATORS: shown large over the paused game; one short word.
    const std::string_view kText = TrC("overlay", "PAUSE");
    const int32_t x = (kPictureWidth - CaptionWidth(kText, kScale)) / 2;
    const int32_t y = (kPictureHeight - kGlyphHeight * kScale) / 2;
    overlay.dim = true;
    // Half a font pixel, 4 picture pixels, right and down; added before the white word so that the
    // word lies over it.
    AddCaption(overlay, kText, x + kScale / 2, y + kScale / 2, kScale, Ink::Shadow);
    AddCaption(overlay, kText, x, y, kScale, Ink::Text);
}

void LayoutEndQuestion(Overlay& overlay) {
    const std::string_view kLines[] = {
        // TRANSLATORS: asked over the game when Escape is pressed in play.
        Tr("END THE GAME?"),
        // TRANSLATORS: under END THE GAME?; the key that answers yes.
        Tr("Escape again: end the game;"),
        // TRANSLATORS: the last line under END THE GAME?
        Tr("any other key: play on"),
    };
    // Scales and gaps are matched to the lines by index, so a line added above needs an entry in
    // both.
    constexpr int32_t kScales[] = {5, 2, 2};
    constexpr int32_t kGaps[] = {18, 8, 0};  // under each line
    constexpr int32_t kPad = 18;
    int32_t width = 0;
    // This pass must add up the same heights and gaps as the drawing loop below, or the text would
    // not fit its panel. Padding and gaps alone make 36 + 26 = 62.
    int32_t height = 2 * kPad;
    for (size_t i = 0; i < std::size(kLines); ++i) {
        const int32_t w = CaptionWidth(kLines[i], kScales[i]);
        width = w > width ? w : width;
        height += CaptionHeight(kLines[i], kScales[i]) + kGaps[i];
    }
    width += 2 * kPad;
    const int32_t left = (kPictureWidth - width) / 2;
    int32_t y = (kPictureHeight - height) / 2;
    overlay.dim = true;
    AddRect(overlay, left, y, width, height, Ink::Backdrop);
    AddFrame(overlay, left, y, width, height, 2, Ink::Accent);
    // From here y is the top of the next line, no longer the panel's.
    y += kPad;
    for (size_t i = 0; i < std::size(kLines); ++i) {
        AddCaption(overlay, kLines[i], (kPictureWidth - CaptionWidth(kLines[i], kScales[i])) / 2, y,
                   kScales[i], i == 0 ? Ink::Accent : Ink::Text);
        y += CaptionHeight(kLines[i], kScales[i]) + kGaps[i];
    }
}

void LayoutVolume(Overlay& overlay, const Volume& volume) {
    constexpr int32_t kScale = 2;
    constexpr int32_t kPad = 8;
    constexpr int32_t kGap = 10;
    constexpr int32_t kBarWidth = 8;
    constexpr int32_t kBarGap = 4;
    constexpr int32_t kBars = 10;
    constexpr int32_t kTextHeight = kGlyphHeight * kScale;
    // The panel keeps the width of the longer word, so that muting does not make it jump.
    // TRANSLATORS: the volume panel's word, beside ten bars; keep it short.
    const char* volumeWord = TrC("overlay", "VOLUME");
    // TRANSLATORS: the volume panel's word while the sound is muted; keep it short.
    const char* muteWord = TrC("overlay", "MUTE");
    const int32_t wordWidth = std::max(CaptionWidth(volumeWord, kScale), CaptionWidth(muteWord, kScale));
    // Ten bars and the nine gaps between them: 80 + 36 = 116.
    const int32_t barsWidth = kBars * kBarWidth + (kBars - 1) * kBarGap;
    const int32_t panelWidth = kPad + wordWidth + kGap + barsWidth + kPad;
    // In the free band between the title's prompt and the ranking panel, under the score: it hides nothing
    // the game draws.
    constexpr int32_t kLeft = 400;
    constexpr int32_t kTop = 98;
    AddRect(overlay, kLeft, kTop, panelWidth, kPad + kTextHeight + kPad, Ink::Panel);
    const std::string_view word = volume.muted ? muteWord : volumeWord;
    // The word shown is centred in the room of the wider one, so the bars stay in place too.
    AddCaption(overlay, word, kLeft + kPad + (wordWidth - CaptionWidth(word, kScale)) / 2, kTop + kPad,
               kScale, Ink::Text);
    const int32_t barsLeft = kLeft + kPad + wordWidth + kGap;
    for (int32_t i = 0; i < kBars; ++i) {
        // At level 7 bars 0 to 6 are lit and 7 to 9 are off; at level 0 none is lit. Muted, the
        // lit bars turn grey but still show the level.
        const Ink ink = i >= volume.level ? Ink::BarOff : (volume.muted ? Ink::BarMuted : Ink::BarOn);
        AddRect(overlay, barsLeft + i * (kBarWidth + kBarGap), kTop + kPad, kBarWidth, kTextHeight, ink);
    }
}

}  // namespace modern
