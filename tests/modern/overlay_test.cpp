// The overlay pictures: the font's letters, where "PAUSE" and the volume panel go, and the lit bars.
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "modern/overlay.h"

namespace {

using modern::Ink;
using modern::Overlay;

// The rectangles of one ink painted on a 640 x 480 picture.
std::vector<uint8_t> Paint(const Overlay& overlay, Ink ink) {
    // One byte per pixel, row by row, so pixel (x, y) sits at y * 640 + x. Nothing is clipped
    // here: a rectangle that reaches past the picture would write outside the vector, so callers
    // must lay out within 640 x 480.
    std::vector<uint8_t> picture(640 * 480, 0);
    for (size_t i = 0; i < overlay.count; ++i) {
        const modern::OverlayRect& r = overlay.rects[i];
        // Other inks are skipped, not painted over, so the result shows where this ink was asked
        // for even if a later rectangle covers it.
        if (r.ink != ink) continue;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                picture[static_cast<size_t>(y * 640 + x)] = 1;
    }
    return picture;
}

// The right and bottom edges are exclusive, so x + w may equal 640 and y + h may equal 480. Empty
// rectangles fail too. The checks are EXPECTs, so one bad rectangle does not hide the next.
void ExpectInsidePicture(const Overlay& overlay) {
    for (size_t i = 0; i < overlay.count; ++i) {
        const modern::OverlayRect& r = overlay.rects[i];
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_GT(r.w, 0);
        EXPECT_GT(r.h, 0);
        EXPECT_LE(r.x + r.w, 640);
        EXPECT_LE(r.y + r.h, 480);
    }
}

TEST(Overlay, EveryLetterShownHasAGlyph) {
    for (const std::string_view text : {"PAUSE", "VOLUME", "MUTE"}) {
        for (const char c : text)
            EXPECT_NE(modern::Glyph(c), nullptr) << c;
    }
    EXPECT_EQ(modern::Glyph('@'), nullptr);
}

TEST(Overlay, TextIsTheFontsPixelsAtScale) {
    Overlay overlay;
    modern::AddText(overlay, "PE", 10, 20, 3, Ink::Text);
    const std::vector<uint8_t> picture = Paint(overlay, Ink::Text);
    // Each letter takes five columns and a gap, and the last gap is not counted: (2 * 6 - 1) * 3 =
    // 33 pixels.
    EXPECT_EQ(modern::TextWidth("PE", 3), (2 * 6 - 1) * 3);
    for (int letter = 0; letter < 2; ++letter) {
        const uint8_t* rows = modern::Glyph(letter == 0 ? 'P' : 'E');
        for (int y = 0; y < 7 * 3; ++y) {
            for (int x = 0; x < 6 * 3; ++x) {
                // Bit 4 of a row is the leftmost column, and each font pixel covers 3 x 3 screen
                // pixels: x = 7 reads column 2, bit 2. From x = 15 on comes the gap, which must
                // stay dark; testing that first also keeps the shift from going negative.
                const bool lit = x < 15 && ((rows[y / 3] >> (4 - x / 3)) & 1) != 0;
                const int px = 10 + letter * 18 + x;
                const int py = 20 + y;
                if (px >= 640) continue;
                EXPECT_EQ(picture[static_cast<size_t>(py * 640 + px)], lit ? 1 : 0)
                    << letter << " " << x << " " << y;
            }
        }
    }
}

TEST(Overlay, PauseDimsThePictureAndCentresTheWord) {
    Overlay overlay;
    modern::LayoutPause(overlay);
    EXPECT_TRUE(overlay.dim);
    ExpectInsidePicture(overlay);
    // The bounds start inside out, so the first text rectangle replaces all four.
    int left = 640, right = 0, top = 480, bottom = 0;
    for (size_t i = 0; i < overlay.count; ++i) {
        const modern::OverlayRect& r = overlay.rects[i];
        if (r.ink != Ink::Text) continue;
        left = std::min<int>(left, r.x);
        right = std::max<int>(right, r.x + r.w);
        top = std::min<int>(top, r.y);
        bottom = std::max<int>(bottom, r.y + r.h);
    }
    // Equal margins mean left == 640 - right, which the sum checks without halving and rounding.
    EXPECT_EQ(left + right, 640) << "centred across";
    EXPECT_EQ(top + bottom, 480) << "centred down";
    EXPECT_GE(right - left, 200) << "large enough to read at a glance";
}

TEST(Overlay, TheVolumePanelLightsOneBarPerTenth) {
    for (int level = 0; level <= 10; ++level) {
        for (const bool muted : {false, true}) {
            Overlay overlay;
            modern::LayoutVolume(overlay, modern::Volume{level, muted});
            ExpectInsidePicture(overlay);
            EXPECT_FALSE(overlay.dim);
            int on = 0, off = 0, mutedBars = 0, panels = 0;
            for (size_t i = 0; i < overlay.count; ++i) {
                on += overlay.rects[i].ink == Ink::BarOn;
                off += overlay.rects[i].ink == Ink::BarOff;
                mutedBars += overlay.rects[i].ink == Ink::BarMuted;
                panels += overlay.rects[i].ink == Ink::Panel;
            }
            EXPECT_EQ(panels, 1);
            // Muting changes the ink of the lit bars, not their number: level 7 muted gives seven
            // BarMuted, no BarOn and three BarOff.
            EXPECT_EQ(muted ? mutedBars : on, level);
            EXPECT_EQ(muted ? on : mutedBars, 0);
            EXPECT_EQ(off, 10 - level);
            // The panel comes first, so everything else is drawn over it.
            EXPECT_EQ(overlay.rects[0].ink, Ink::Panel);
        }
    }
}

// Every place the game draws on: the board, the next-disc panel, the score, the title's prompt, the ranking
// panel, the mascot and the labels. The volume, shown for a moment during play, covers none of them.
TEST(Overlay, TheVolumePanelHidesNothingOfTheGame) {
    struct Place {
        const char* what;
        int x, y, w, h;
    };
    constexpr Place kPlaces[] = {
        {"board", 30, 30, 266, 430},  {"next discs", 320, 30, 36, 68}, {"score", 400, 40, 192, 32},
        {"prompt", 440, 80, 128, 16}, {"ranking", 320, 130, 300, 222}, {"mascot", 340, 380, 64, 64},
        {"labels", 510, 420, 96, 32},
    };
    for (const bool muted : {false, true}) {
        Overlay overlay;
        modern::LayoutVolume(overlay, modern::Volume{10, muted});
        for (size_t i = 0; i < overlay.count; ++i) {
            const modern::OverlayRect& r = overlay.rects[i];
            for (const Place& p : kPlaces) {
                // Two rectangles are apart when one ends at or before the other's start on either
                // axis. Touching edges pass: the board ends at x = 30 + 266 = 296, so a rectangle
                // starting there does not cover it.
                const bool apart =
                    r.x + r.w <= p.x || p.x + p.w <= r.x || r.y + r.h <= p.y || p.y + p.h <= r.y;
                EXPECT_TRUE(apart) << "the volume panel covers the " << p.what;
            }
        }
    }
}

TEST(Overlay, AFullOverlayStopsQuietly) {
    Overlay overlay;
    // The 1000 letters must ask for at least kMaxOverlayRects rectangles, or the count would stop
    // short of the maximum and the test would fail.
    for (int i = 0; i < 200; ++i)
        modern::AddText(overlay, "MUMMM", 0, 0, 1, Ink::Text);
    EXPECT_EQ(overlay.count, modern::kMaxOverlayRects);
}

}  // namespace
