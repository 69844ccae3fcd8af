// Every page of the help and every line of the options laid out in every language: no paragraph runs out of
// its page or into another paragraph, a sprite, the page number or the last line; no text needs a glyph the
// players' font lacks; the options' values and hints fit their screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "modern/glyph_font.h"
#include "modern/help_pages.h"
#include "modern/language.h"
#include "modern/options.h"
#include "modern/translation.h"
#include "platform/dik_codes.h"

namespace modern {
namespace {

struct Box {
    int32_t left, top, right, bottom;
    std::string what;
};

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

const Language kLanguages[] = {Language::English, Language::Japanese, Language::German, Language::French,
                               Language::Spanish};

// The boxes of a page's paragraphs in the language shown, and of everything else on it.
std::vector<Box> ParagraphBoxes(int32_t page) {
    std::vector<Box> boxes;
    for (const HelpText& text : HelpPageText(page)) {
        const HelpExtent extent = MeasureHelpText(text);
        boxes.push_back({text.x, text.y, text.x + extent.width, text.y + extent.height,
                         std::string(text.lead.id != nullptr ? text.lead.id : "") + " " + text.text.id});
    }
    return boxes;
}

std::vector<Box> OtherBoxes(int32_t page) {
    static Overlay overlay;
    overlay = Overlay{};
    LayoutHelpPage(overlay, page, 0);
    std::vector<Box> boxes;
    for (size_t i = 0; i < overlay.spriteCount; ++i) {
        const OverlaySprite& s = overlay.sprites[i];
        boxes.push_back({s.x, s.y, s.x + s.source.right - s.source.left, s.y + s.source.bottom - s.source.top,
                         "a sprite"});
    }
    // The page number's corner, the last line, and the paths of the last page.
    boxes.push_back({kHelpLeft + kHelpWidth - 160, kHelpTop + 10, kHelpLeft + kHelpWidth, kHelpTop + 26,
                     "the page number"});
    boxes.push_back({kHelpLeft, kHelpTop + kHelpHeight - 22, kHelpLeft + kHelpWidth, kHelpTop + kHelpHeight,
                     "the last line"});
    if (page == kHelpPageCount - 1) {
        boxes.push_back({40, 156, 600, 172, "the scores' path"});
        boxes.push_back({40, 284, 600, 300, "the settings' path"});
    }
    return boxes;
}

TEST(HelpLayout, EveryPageFitsInEveryLanguage) {
    UseHelpPlaces("/home/player/.local/share/karvun/Karvun.dat", "/home/player/.config/karvun/settings.ini");
    int32_t checked = 0;
    for (const Language language : kLanguages) {
        UsePlayerLanguage(language);
        // The places of each system on the last page, and the touch screen's keys page (the page's).
        for (const PlacesWords words : {PlacesWords::Linux, PlacesWords::Windows, PlacesWords::Browser}) {
            for (const bool touch : {false, true}) {
                UseHelpPlacesWords(words);
                UseTouchHelp(touch);
                for (int32_t page = 0; page < kHelpPageCount; ++page) {
                    if (!touch && words != PlacesWords::Linux && page != kHelpPageCount - 1) continue;
                    if (touch && (words != PlacesWords::Browser || page != 5)) continue;
                    const std::string where =
                        std::string(LanguageCode(language)) + ", page " + std::to_string(page + 1);
                    const std::vector<Box> paragraphs = ParagraphBoxes(page);
                    const std::vector<Box> others = OtherBoxes(page);
                    for (size_t i = 0; i < paragraphs.size(); ++i) {
                        const Box& a = paragraphs[i];
                        const HelpText& text = HelpPageText(page)[i];
                        EXPECT_TRUE(HasEveryGlyph(Tr(text.text)))
                            << where << ": a glyph missing in " << Tr(text.text);
                        if (text.lead.id != nullptr) {
                            EXPECT_TRUE(HasEveryGlyph(Tr(text.lead))) << where;
                        }
                        EXPECT_TRUE(a.left >= kHelpLeft + 8 && a.right <= kHelpLeft + kHelpWidth - 8 &&
                                    a.top >= kHelpTop + 8 && a.bottom <= kHelpTop + kHelpHeight - 8)
                            << where << ": out of the page: " << a.what;
                        EXPECT_LE(MeasureHelpText(text).lines, 12) << where << ": " << a.what;
                        for (size_t j = i + 1; j < paragraphs.size(); ++j)
                            EXPECT_FALSE(Overlap(a, paragraphs[j]))
                                << where << ": \"" << a.what << "\" runs into \"" << paragraphs[j].what
                                << "\"";
                        for (const Box& other : others)
                            EXPECT_FALSE(Overlap(a, other))
                                << where << ": \"" << a.what << "\" runs into " << other.what;
                    }
                    // No sprite runs into the page number or the last line either.
                    for (const Box& sprite : others) {
                        if (sprite.what != "a sprite") continue;
                        for (const Box& edge : others) {
                            if (edge.what != "the page number" && edge.what != "the last line") continue;
                            EXPECT_FALSE(Overlap(sprite, edge))
                                << where << ": a sprite runs into " << edge.what;
                        }
                    }
                    ++checked;
                }
            }
        }
    }
    UsePlayerLanguage(std::nullopt);
    UseTouchHelp(false);
    UseHelpPlacesWords(PlacesWords::Linux);
    UseHelpPlaces(nullptr, nullptr);
    std::printf("help pages laid out: %d (pages x places and touch x languages)\n", checked);
    EXPECT_EQ(checked, kLanguageCount * (kHelpPageCount + 3));
}

// The page number's and the last line's texts in every language.
TEST(HelpLayout, ThePageNumberAndTheLastLineFit) {
    for (const Language language : kLanguages) {
        UsePlayerLanguage(language);
        static Overlay overlay;
        for (const bool touch : {false, true}) {
            UseTouchHelp(touch);
            overlay = Overlay{};
            LayoutHelpPage(overlay, 0, 0);
            for (size_t i = 0; i < overlay.count; ++i) {
                const OverlayRect& r = overlay.rects[i];
                if (r.ink != Ink::Faint || r.y < kHelpTop + kHelpHeight - 22) continue;
                EXPECT_TRUE(r.x >= kHelpLeft + 4 && r.x + r.w <= kHelpLeft + kHelpWidth - 4)
                    << LanguageCode(language) << (touch ? ", touch" : "");
            }
        }
    }
    UseTouchHelp(false);
    UsePlayerLanguage(std::nullopt);
}

TEST(OptionsLayout, EveryLineFitsInEveryLanguage) {
    int32_t checked = 0;
    for (const Language language : kLanguages) {
        UsePlayerLanguage(language);
        Settings settings;
        settings.extraKeys[2].codes = {30, 36, 75};  // A J Keypad4 beside Left
        settings.extraKeys[2].count = 3;
        for (int32_t line = 0; line < kOptionLineCount; ++line) {
            for (const bool waiting : {false, true}) {
                OptionsScreen screen;
                screen.selected = line;
                screen.waitingForKey = waiting;
                screen.note = waiting ? "one of the game's own keys" : "";
                const std::string where =
                    std::string(LanguageCode(language)) + ", line " + std::to_string(line);
                const std::string value = OptionValue(screen, settings, line);
                EXPECT_TRUE(HasEveryGlyph(value)) << where << ": " << value;
                static Overlay overlay;
                overlay = Overlay{};
                LayoutOptions(overlay, screen, settings);
                // Text only: nothing outside the panel's inner edge, and no text over another's pixels.
                static uint8_t covered[480][640];
                std::fill(&covered[0][0], &covered[0][0] + sizeof covered, uint8_t{0});
                bool twice = false;
                for (size_t i = 0; i < overlay.count; ++i) {
                    const OverlayRect& r = overlay.rects[i];
                    if (r.ink == Ink::Backdrop || r.ink == Ink::Panel) continue;
                    if (r.ink == Ink::Accent &&
                        (r.w == kOptionsWidth || r.h == kOptionsHeight || r.w == 2 || r.h == 2))
                        continue;  // the frame
                    EXPECT_TRUE(r.x >= kOptionsLeft + 4 && r.x + r.w <= kOptionsLeft + kOptionsWidth - 4 &&
                                r.y >= kOptionsTop + 4 && r.y + r.h <= kOptionsTop + kOptionsHeight - 4)
                        << where << ": a rectangle at (" << r.x << ", " << r.y << ")";
                    for (int32_t y = std::max(0, int32_t{r.y}); y < std::min(480, r.y + r.h); ++y)
                        for (int32_t x = std::max(0, int32_t{r.x}); x < std::min(640, r.x + r.w); ++x)
                            twice |= ++covered[y][x] > 1;
                }
                EXPECT_FALSE(twice) << where << ": text drawn over text";
                ++checked;
            }
        }
    }
    UsePlayerLanguage(std::nullopt);
    std::printf("option screens laid out: %d (lines x states x languages)\n", checked);
}

// Every note the key lines can leave (each refusal, with the longest names there are; the last key kept),
// in every language: the players' font has its letters, it takes at most the two lines under the options
// (the hint's room, the panel less 20 pixels each side) and the screen with it lies inside the panel.
TEST(OptionsLayout, EveryKeyRefusalFitsInEveryLanguage) {
    // Escape keeps its own key and KeypadMultiply; Left has KeypadPeriod, chosen.
    Settings settings;
    settings.extraKeys[1] = {{DIK_MULTIPLY}, 1};
    settings.extraKeys[2] = {{DIK_DECIMAL}, 1};
    const uint8_t pressed[] = {DIK_MULTIPLY, DIK_DECIMAL, DIK_ESCAPE,   DIK_LCONTROL, DIK_RMENU,
                               DIK_RWIN,     DIK_F11,     DIK_SUBTRACT, DIK_CAPITAL,  DIK_APPS};
    int32_t checked = 0;
    for (const Language language : kLanguages) {
        UsePlayerLanguage(language);
        std::vector<std::string> notes;
        for (const uint8_t code : pressed) {
            OptionsScreen screen;
            screen.selected = OptionLineOf(SettingKey::ExtraKeysLeft);
            screen.chosenKey = 1;
            Settings edited = settings;
            OptionsKey(screen, edited, DIK_RETURN);
            OptionsKey(screen, edited, code);
            EXPECT_EQ(screen.note.empty(), code == DIK_ESCAPE) << int{code};  // Escape gives the waiting up
            notes.push_back(screen.note);
        }
        // Down's only key kept: the note of the last key.
        OptionsScreen last;
        last.selected = OptionLineOf(SettingKey::ExtraKeysDown);
        Settings edited = settings;
        OptionsKey(last, edited, DIK_DELETE);
        EXPECT_FALSE(last.note.empty());
        notes.push_back(last.note);
        for (const std::string& note : notes) {
            if (note.empty()) continue;
            const std::string where = std::string(LanguageCode(language)) + ": " + note;
            EXPECT_TRUE(HasEveryGlyph(note)) << where;
            EXPECT_EQ(note.find('{'), std::string::npos) << where << ": a name left unfilled";
            std::string_view lines[3];
            EXPECT_LE(WrapText(note, kOptionsWidth - 40, 1, lines), 2) << where;
            OptionsScreen screen;
            screen.selected = OptionLineOf(SettingKey::ExtraKeysLeft);
            screen.note = note;
            static Overlay overlay;
            overlay = Overlay{};
            LayoutOptions(overlay, screen, settings);
            for (size_t i = 0; i < overlay.count; ++i) {
                const OverlayRect& r = overlay.rects[i];
                EXPECT_TRUE(r.x >= kOptionsLeft && r.x + r.w <= kOptionsLeft + kOptionsWidth &&
                            r.y >= kOptionsTop && r.y + r.h <= kOptionsTop + kOptionsHeight)
                    << where;
            }
            ++checked;
        }
    }
    UsePlayerLanguage(std::nullopt);
    std::printf("key notes laid out: %d\n", checked);
}

}  // namespace
}  // namespace modern
