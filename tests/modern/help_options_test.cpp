// The help's pages and the options screen as layouts and as a state the keys move: every page's text has a
// glyph for each letter and lies inside its panel; the options' keys change exactly the settings they name;
// a key bound in the options obeys the same rules as one written in the settings file.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "modern/glyph_font.h"
#include "modern/help_pages.h"
#include "modern/options.h"
#include "modern/overlay.h"
#include "modern/settings.h"
#include "platform/dik_codes.h"

namespace {

using modern::OptionsOutcome;
using modern::SettingKey;

// Reports through EXPECT, so one call lists every stray rectangle and sprite instead of stopping
// at the first. The right and bottom edges are exclusive: with left 10 and width 100, a rectangle
// at x 100 that is 10 wide ends at 110 and still passes, and one 11 wide fails.
void ExpectInside(const modern::Overlay& overlay, int32_t left, int32_t top, int32_t width, int32_t height,
                  const std::string& what) {
    for (size_t i = 0; i < overlay.count; ++i) {
        const modern::OverlayRect& r = overlay.rects[i];
        // Backdrop rectangles are not held to the bounds; every other ink is.
        if (r.ink == modern::Ink::Backdrop) continue;
        EXPECT_TRUE(r.x >= left && r.y >= top && r.x + r.w <= left + width && r.y + r.h <= top + height)
            << what << ": a rectangle at (" << r.x << ", " << r.y << ") " << r.w << " x " << r.h;
    }
    for (size_t i = 0; i < overlay.spriteCount; ++i) {
        const modern::OverlaySprite& s = overlay.sprites[i];
        // A sprite carries no size of its own here: its extent on the screen is taken from its
        // source rectangle, which amounts to drawing it unscaled.
        const int32_t w = s.source.right - s.source.left;
        const int32_t h = s.source.bottom - s.source.top;
        EXPECT_TRUE(s.x >= left && s.y >= top && s.x + w <= left + width && s.y + h <= top + height)
            << what << ": a sprite at (" << s.x << ", " << s.y << ")";
    }
}

TEST(Help, EveryPageHasItsTitleAGlyphForEachLetterAndStaysInItsPanel) {
    // The places are kept between calls and read by the layouts further down, so they are set once
    // before the loops and put back to null at the end for the tests that follow. The second path
    // is long on purpose, so that the bounds check also covers a path that has to be cut.
    modern::UseHelpPlaces(
        "/home/player/.local/share/karvun/Karvun.dat",
        "/a/rather/long/directory/name/that/does/not/fit/on/one/line/of/the/page/settings.ini");
    for (const modern::PlacesWords words :
         {modern::PlacesWords::Linux, modern::PlacesWords::Windows, modern::PlacesWords::Browser})
        for (int32_t page = 0; page < modern::kHelpPageCount; ++page) {
            // Must come before the text is fetched and the page laid out, because the wording of
            // the last page depends on it.
            modern::UseHelpPlacesWords(words);
            const std::string what = "page " + std::to_string(page + 1);
            const auto text = modern::HelpPageText(page);
            // An assertion that leaves the test, since the next line reads the first entry and an
            // empty list has none.
            ASSERT_FALSE(text.empty()) << what;
            EXPECT_EQ(text[0].scale, 2) << what << ": no title first";
            for (const modern::HelpText& line : text)
                EXPECT_TRUE(modern::HasEveryGlyph(modern::Tr(line.text)))
                    << what << ": a glyph missing in " << modern::Tr(line.text);
            // Over time, since the captures page moves.
            for (const uint64_t clock : {0u, 1000u, 2300u, 4000u}) {
                // Static, so it keeps its contents from one round to the next; the assignment
                // below empties it. Without that, the count and the bounds would be judged on what
                // an earlier page left behind.
                static modern::Overlay overlay;
                overlay = modern::Overlay{};
                modern::LayoutHelpPage(overlay, page, clock);
                EXPECT_TRUE(overlay.dim);
                // Strictly less: an overlay filled exactly to its limit fails too, since from the
                // count alone nobody could tell whether further rectangles had been left out.
                EXPECT_LT(overlay.count, modern::kMaxOverlayRects) << what << ": the overlay filled up";
                ExpectInside(overlay, modern::kHelpLeft, modern::kHelpTop, modern::kHelpWidth,
                             modern::kHelpHeight, what);
            }
        }
    modern::UseHelpPlaces(nullptr, nullptr);
    modern::UseHelpPlacesWords(modern::PlacesWords::Linux);
}

// The last page speaks of this platform's places only, and a path too long for the panel keeps its end behind
// "…", in the normal font.
TEST(Help, TheLastPageNamesThisPlatformsPlaces) {
    // Joins the ids of the last page's lines, not their translations, so the searches below do not
    // depend on the language in use. Each call leaves its words set, which is why Linux is set
    // again after the three calls.
    const auto pageText = [](modern::PlacesWords words) {
        modern::UseHelpPlacesWords(words);
        std::string all;
        for (const modern::HelpText& line : modern::HelpPageText(modern::kHelpPageCount - 1))
            all += std::string(line.text.id) + "\n";
        return all;
    };
    const std::string linux = pageText(modern::PlacesWords::Linux);
    const std::string windows = pageText(modern::PlacesWords::Windows);
    const std::string browser = pageText(modern::PlacesWords::Browser);
    // Needed for the drawing below as well: the rows at 156 and 284 are compared on the page as
    // laid out with the Linux words, although the two paths given to it are Windows ones.
    modern::UseHelpPlacesWords(modern::PlacesWords::Linux);
    EXPECT_NE(linux.find("~/.local/share/karvun/"), std::string::npos);
    EXPECT_NE(linux.find("XDG_CONFIG_HOME"), std::string::npos);
    for (const std::string* other : {&windows, &browser}) {
        EXPECT_EQ(other->find("~/"), std::string::npos) << *other;
        EXPECT_EQ(other->find("XDG"), std::string::npos) << *other;
    }
    EXPECT_NE(windows.find("karvun.exe"), std::string::npos);
    EXPECT_NE(windows.find("%APPDATA%\\Karvun"), std::string::npos);
    EXPECT_EQ(linux.find("%APPDATA%"), std::string::npos);
    EXPECT_NE(browser.find("browser's storage"), std::string::npos);

    // The path drawn: the one that fits as it is, the long one as "…" and its end, both in the players'
    // font.
    const std::string longPath =
        "C:\\Users\\a-player-with-a-rather-long-name\\AppData\\Roaming\\Karvun\\settings.ini";
    // The string behind this pointer is a local of the test and must outlive the layout. The
    // places go back to null right after the page is drawn, before the string ends.
    modern::UseHelpPlaces("C:\\Games\\Karvun\\Karvun.dat", longPath.c_str());
    static modern::Overlay page, expected;
    page = modern::Overlay{};
    modern::LayoutHelpPage(page, modern::kHelpPageCount - 1, 0);
    modern::UseHelpPlaces(nullptr, nullptr);
    // Collects the accent rectangles whose top lies within one label height of the given row, in
    // drawing order. Comparing two such lists compares the drawn letters themselves: position,
    // size, number and order must all agree.
    const auto accentAt = [](const modern::Overlay& overlay, int32_t top) {
        std::vector<std::array<int32_t, 4>> rects;
        for (size_t i = 0; i < overlay.count; ++i) {
            const modern::OverlayRect& r = overlay.rects[i];
            if (r.ink == modern::Ink::Accent && r.y >= top && r.y < top + modern::kLabelHeight)
                rects.push_back({r.x, r.y, r.w, r.h});
        }
        return rects;
    };
    // The expected picture is built by drawing the same text alone with AddLabel, so the test
    // states where the path stands and at what scale, without spelling out any glyph.
    expected = modern::Overlay{};
    modern::AddLabel(expected, "C:\\Games\\Karvun\\Karvun.dat", 40, 156, 1, modern::Ink::Accent);
    EXPECT_EQ(accentAt(page, 156), accentAt(expected, 156));
    ASSERT_TRUE(modern::HasEveryGlyph("…")) << "the ellipsis would be drawn as an empty box";
    // The row is 560 wide and a letter takes 8, so the tail gets what the ellipsis leaves, rounded
    // down to whole letters. The path has 77 letters, 616 wide, and cannot fit. Were the ellipsis
    // 8 wide, (560 - 8) / 8 = 69 letters would remain and the first 8, "C:\Users", would be cut.
    // The path must stay longer than the tail, or the subtraction wraps round and substr throws.
    const std::string tail = longPath.substr(longPath.size() - (560 - modern::LabelWidth("…", 1)) / 8);
    expected = modern::Overlay{};
    modern::AddLabel(expected, "…", 40, 284, 1, modern::Ink::Accent);
    // The tail begins exactly where the ellipsis ends, so a gap or an overlap between the two
    // fails the comparison.
    modern::AddLabel(expected, tail, 40 + modern::LabelWidth("…", 1), 284, 1, modern::Ink::Accent);
    EXPECT_EQ(accentAt(page, 284), accentAt(expected, 284)) << tail;
}

TEST(Help, TheCapturesExampleMovesWithTheClock) {
    static modern::Overlay early, late;
    early = modern::Overlay{};
    late = modern::Overlay{};
    modern::LayoutHelpPage(early, 1, 0);
    modern::LayoutHelpPage(late, 1, 2000);
    // The loop below indexes both lists by the early one's count, so unequal counts have to end
    // the test here.
    ASSERT_EQ(early.spriteCount, late.spriteCount);
    // One sprite with another height or another source column is enough; a move sideways alone
    // would not count.
    bool differs = false;
    for (size_t i = 0; i < early.spriteCount; ++i)
        differs |= early.sprites[i].y != late.sprites[i].y ||
                   early.sprites[i].source.left != late.sprites[i].source.left;
    EXPECT_TRUE(differs);
}

// One step of a key script: the DIK code pressed and the outcome OptionsKey must report for it.
struct KeyPress {
    uint8_t code;
    OptionsOutcome outcome;
};

// From a fresh screen, the keys in order; each press must give its outcome.
modern::Settings Press(std::initializer_list<KeyPress> presses, modern::OptionsScreen& screen,
                       modern::Settings settings = {}) {
    // The settings are a copy that the keys change and the caller gets back; a caller who drops
    // the result keeps its own settings as they were. The screen is a reference, so selection,
    // waiting and note carry over from one call to the next. A wrong outcome is reported and the
    // remaining keys are still pressed.
    for (const KeyPress& p : presses)
        EXPECT_EQ(modern::OptionsKey(screen, settings, p.code), p.outcome) << "code " << int{p.code};
    return settings;
}

TEST(Options, EachSwitchChangesItsSettingAndNothingElse) {
    // Exactly one of the three member pointers is set in each row. The helper below falls through
    // to the window pointer without testing it, so a row with all three null would go through a
    // null member pointer.
    struct Case {
        SettingKey line;
        bool modern::Settings::*field;        // a switch of Settings itself, or null
        bool modern::Assists::*assist;        // or of the assists
        bool modern::WindowChoices::*window;  // or of the window
    };
    const Case cases[] = {
        {SettingKey::BackgroundKeyboard, &modern::Settings::backgroundKeyboard, nullptr, nullptr},
        {SettingKey::PauseOnFocusLoss, &modern::Settings::pauseOnFocusLoss, nullptr, nullptr},
        {SettingKey::MoreSounds, &modern::Settings::moreSounds, nullptr, nullptr},
        {SettingKey::EscapeAsksFirst, &modern::Settings::escapeAsksFirst, nullptr, nullptr},
        {SettingKey::AssistEveryTap, &modern::Settings::everyTap, nullptr, nullptr},
        {SettingKey::AssistDropStops, &modern::Settings::dropStops, nullptr, nullptr},
        {SettingKey::AssistPaceReadout, nullptr, &modern::Assists::paceReadout, nullptr},
        {SettingKey::AssistGameNumbers, nullptr, &modern::Assists::gameNumbers, nullptr},
        {SettingKey::AssistLandingPreview, nullptr, &modern::Assists::landingPreview, nullptr},
        {SettingKey::AssistMarkedDisc, nullptr, &modern::Assists::markedDisc, nullptr},
        {SettingKey::AssistNextLabel, nullptr, &modern::Assists::nextLabel, nullptr},
        {SettingKey::AssistGameOver, nullptr, &modern::Assists::gameOverCaption, nullptr},
        {SettingKey::AssistPaceCaption, nullptr, &modern::Assists::paceCaption, nullptr},
        {SettingKey::Fullscreen, nullptr, nullptr, &modern::WindowChoices::fullscreen},
        {SettingKey::IntegerScaling, nullptr, nullptr, &modern::WindowChoices::integerScaling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.line));
        modern::OptionsScreen screen;
        screen.selected = modern::OptionLineOf(c.line);
        const modern::Settings before;
        modern::Settings after = Press({{DIK_RETURN, OptionsOutcome::Changed}}, screen, before);
        // Changes nothing itself: it finds the case's switch in the given settings and returns a
        // reference to it, which the lines below both read and assign through.
        const auto flip = [&](modern::Settings& s) -> bool& {
            if (c.field != nullptr) return s.*(c.field);
            if (c.assist != nullptr) return s.assists.*(c.assist);
            return s.window.*(c.window);
        };
        // The expected settings are the defaults with this one switch reversed, and the whole
        // struct is compared, so a key that touches a second setting fails even if the right one
        // changed too.
        modern::Settings expected = before;
        flip(expected) = !flip(expected);
        EXPECT_TRUE(after == expected) << "Enter switched something else too";
        // Left is off and Right is on, whatever it was.
        const OptionsOutcome toOff = flip(after) ? OptionsOutcome::Changed : OptionsOutcome::Stay;
        // The first Left depends on where Enter left the switch. One that is off by default is now
        // on, so Left reports Changed; one that is on by default is already off, so Left reports
        // Stay. The second Left finds it off in both cases.
        after = Press({{DIK_LEFT, toOff}, {DIK_LEFT, OptionsOutcome::Stay}}, screen, after);
        EXPECT_FALSE(flip(after));
        // The switch is known to be off here, so the first Right must report Changed whatever the
        // default was, and the second Stay.
        after =
            Press({{DIK_RIGHT, OptionsOutcome::Changed}, {DIK_RIGHT, OptionsOutcome::Stay}}, screen, after);
        EXPECT_TRUE(flip(after));
    }
}

TEST(Options, TheVolumeStepsBetweenNoneAndTenAndUnmutes) {
    modern::OptionsScreen screen;
    modern::Settings settings;
    // Level 2 and muted. No line is selected by hand: the test relies on a fresh screen standing
    // on the volume line.
    settings.volume = {2, true};
    // The level goes 2, 1, 0, and the third Left has nowhere to go and reports Stay. Turning the
    // volume has also lifted the mute, although the level ends at none.
    settings = Press({{DIK_LEFT, OptionsOutcome::Changed},
                      {DIK_LEFT, OptionsOutcome::Changed},
                      {DIK_LEFT, OptionsOutcome::Stay}},
                     screen, settings);
    EXPECT_EQ(settings.volume.level, 0);
    EXPECT_FALSE(settings.volume.muted);
    // Twelve presses from 0 are two more than the ten steps need, so the last two push against the
    // upper end. The outcomes are left unchecked because they differ along the way.
    for (int i = 0; i < 12; ++i)
        modern::OptionsKey(screen, settings, DIK_RIGHT);
    EXPECT_EQ(settings.volume.level, 10);
}

// The line before the help's tells how today's game starts: D at the title where a day can be played, and
// why not where the clock gives none; its keys change nothing and close nothing.
TEST(Options, TodaysGameLineTellsItsKey) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "a day in use" : "no day");
        modern::OptionsScreen screen;
        // Whether a day can be played is handed to the screen from outside; the option's text
        // merely follows this flag.
        screen.dailyOffered = offered;
        screen.selected = modern::kDailyLine;
        const modern::Settings before;
        const std::string value = modern::OptionValue(screen, before, modern::kDailyLine);
        // Compared as truth values, so each phrase must be there in its own case and absent in the
        // other.
        EXPECT_EQ(value.find("D at the title") != std::string::npos, offered) << value;
        EXPECT_EQ(value.find("clock") != std::string::npos, !offered) << value;
        // Enter, Left and Right are taken and do nothing, while D is handed back as NotMine: the
        // line names the key but does not act on it.
        const modern::Settings after = Press({{DIK_RETURN, OptionsOutcome::Stay},
                                              {DIK_LEFT, OptionsOutcome::Stay},
                                              {DIK_RIGHT, OptionsOutcome::Stay},
                                              {DIK_D, OptionsOutcome::NotMine}},
                                             screen, before);
        EXPECT_EQ(after, before);
        EXPECT_EQ(screen.selected, modern::kDailyLine);
    }
}

TEST(Options, UpAndDownGoRoundTheLinesAndTheLastLinesLeave) {
    modern::OptionsScreen screen;
    modern::Settings settings;
    Press({{DIK_UP, OptionsOutcome::Stay}}, screen, settings);
    EXPECT_EQ(screen.selected, modern::kBackLine);
    // Close and OpenHelp are just reports to the caller. The screen object stays usable after
    // them, which is why the script can go on from the back line up to the help line.
    Press({{DIK_RETURN, OptionsOutcome::Close},
           {DIK_UP, OptionsOutcome::Stay},
           {DIK_RETURN, OptionsOutcome::OpenHelp}},
          screen, settings);
    Press({{DIK_DOWN, OptionsOutcome::Stay}, {DIK_DOWN, OptionsOutcome::Stay}}, screen, settings);
    EXPECT_EQ(screen.selected, 0);
    Press({{DIK_ESCAPE, OptionsOutcome::Close},
           {DIK_F2, OptionsOutcome::Close},
           {DIK_M, OptionsOutcome::NotMine}},
          screen, settings);
}

// A line left out (the page's "Keys from any window"): Up and Down pass over it, the lines after it move up
// into its place, and its setting stays as it was.
TEST(Options, ALineLeftOutIsPassedOverAndTheLinesAfterItMoveUp) {
    const int32_t out = modern::OptionLineOf(SettingKey::BackgroundKeyboard);
    // Lays the screen out and returns the top of the first rectangle in Panel ink, which marks the
    // chosen row, or -1 when there is none.
    const auto chosenRowY = [](const modern::OptionsScreen& screen, const modern::Settings& settings) {
        static modern::Overlay overlay;
        overlay = modern::Overlay{};
        modern::LayoutOptions(overlay, screen, settings);
        for (size_t i = 0; i < overlay.count; ++i)
            if (overlay.rects[i].ink == modern::Ink::Panel) return static_cast<int32_t>(overlay.rects[i].y);
        return -1;
    };
    modern::OptionsScreen screen;
    modern::Settings settings;
    // The line just after the one to be left out is chosen first, so its row can be measured
    // before and after.
    screen.selected = out + 1;
    const int32_t before = chosenRowY(screen, settings);
    // This is state shared by all screens, not a part of this one, so it must be undone at the end
    // of the test or later tests would run with a line missing.
    modern::LeaveOutOption(SettingKey::BackgroundKeyboard);
    EXPECT_TRUE(modern::OptionLeftOut(out));
    // Rows are 18 apart, so closing up one line moves the chosen row up by exactly 18. Its index
    // does not change; only the place where it is drawn does.
    EXPECT_EQ(chosenRowY(screen, settings), before - 18) << "the line after it takes its place";
    Press({{DIK_UP, OptionsOutcome::Stay}}, screen, settings);
    EXPECT_EQ(screen.selected, out - 1);
    Press({{DIK_DOWN, OptionsOutcome::Stay}}, screen, settings);
    EXPECT_EQ(screen.selected, out + 1);
    // With one line skipped a full round takes one press fewer than there are lines, so this many
    // presses go past the gap and wrap round the end as well.
    for (int32_t i = 0; i < modern::kOptionLineCount; ++i) {
        Press({{DIK_DOWN, OptionsOutcome::Stay}}, screen, settings);
        EXPECT_NE(screen.selected, out);
    }
    EXPECT_EQ(settings.backgroundKeyboard, modern::Settings{}.backgroundKeyboard);
    modern::ShowEveryOptionForTest();
    EXPECT_FALSE(modern::OptionLeftOut(out));
}

TEST(Options, AKeyLineBindsTheNextKeyUnlessTheSettingsFileWouldRefuseIt) {
    modern::OptionsScreen screen;
    screen.selected = modern::OptionLineOf(SettingKey::ExtraKeysLeft);
    modern::Settings settings;
    // Enter alone changes no setting and therefore reports Stay; it makes the screen take the next
    // key as the one to bind.
    settings = Press({{DIK_RETURN, OptionsOutcome::Stay}}, screen, settings);
    EXPECT_TRUE(screen.waitingForKey);
    settings = Press({{DIK_A, OptionsOutcome::Changed}}, screen, settings);
    EXPECT_FALSE(screen.waitingForKey);
    const auto left = static_cast<size_t>(modern::GameKey::Left);
    // Counts the added keys alone. The game key's own key is not among them, so a count of 0
    // further down still leaves that one bound.
    ASSERT_EQ(settings.extraKeys[left].count, 1);
    EXPECT_EQ(settings.extraKeys[left].codes[0], DIK_A);
    EXPECT_EQ(modern::FormatSetting(settings, modern::SettingKey::ExtraKeysLeft), "A");

    // Refused: the game's own keys, the player's keys, a key of another game key; each leaves a note.
    screen.selected = modern::OptionLineOf(SettingKey::ExtraKeysRight);
    // A is refused here because the lines above bound it to Left. Each round starts with its own
    // Enter, so this is A's first press on this line, not the second one that would swap it.
    for (const uint8_t refused : {DIK_SPACE, DIK_P, DIK_F1, DIK_M, DIK_A}) {
        // Widened to int so that the trace prints the code as a number and not as a character.
        SCOPED_TRACE(int{refused});
        const modern::Settings before = settings;
        settings =
            Press({{DIK_RETURN, OptionsOutcome::Stay}, {refused, OptionsOutcome::Stay}}, screen, settings);
        EXPECT_TRUE(settings == before);
        EXPECT_FALSE(screen.note.empty());
    }
    // Escape gives the waiting up; Delete takes the chosen key off (Right chooses the bound one), and not the
    // game key's last.
    screen.selected = modern::OptionLineOf(SettingKey::ExtraKeysLeft);
    // While a key is awaited, Escape ends the waiting and reports Stay; otherwise it would close
    // the screen.
    settings =
        Press({{DIK_RETURN, OptionsOutcome::Stay}, {DIK_ESCAPE, OptionsOutcome::Stay}}, screen, settings);
    EXPECT_EQ(settings.extraKeys[left].count, 1);
    // Right moves the choice from the game key's own key to A, and the first Delete takes A off.
    // The second finds the own key as the last one left, so it reports Stay.
    settings = Press({{DIK_RIGHT, OptionsOutcome::Stay},
                      {DIK_DELETE, OptionsOutcome::Changed},
                      {DIK_DELETE, OptionsOutcome::Stay}},
                     screen, settings);
    EXPECT_EQ(settings.extraKeys[left].count, 0);
}

// A key line lists its keys, own key first, the chosen one in brackets; Left and Right choose, Delete takes
// the chosen one off, and a game key's last key stays.
TEST(Options, AKeyLineShowsItsKeysAndTakesOffTheChosenOneButNeverTheLast) {
    modern::OptionsScreen screen;
    screen.selected = modern::OptionLineOf(SettingKey::ExtraKeysLeft);
    // Each key needs its own Enter, and a key just bound becomes the chosen one, so the brackets
    // end up on J.
    modern::Settings settings = Press({{DIK_RETURN, OptionsOutcome::Stay},
                                       {DIK_A, OptionsOutcome::Changed},
                                       {DIK_RETURN, OptionsOutcome::Stay},
                                       {DIK_J, OptionsOutcome::Changed}},
                                      screen);
    EXPECT_EQ(modern::OptionValue(screen, settings, modern::OptionLineOf(SettingKey::ExtraKeysLeft)),
              "Left A [J]");
    EXPECT_EQ(modern::OptionValue(screen, settings, modern::OptionLineOf(SettingKey::ExtraKeysRight)),
              "Right")
        << "a line not chosen";
    // The choice walks back from J over A to the game key's own key.
    settings = Press({{DIK_LEFT, OptionsOutcome::Stay}, {DIK_LEFT, OptionsOutcome::Stay}}, screen, settings);
    EXPECT_EQ(modern::OptionValue(screen, settings, modern::OptionLineOf(SettingKey::ExtraKeysLeft)),
              "[Left] A J");
    // Taking off the own key moves the choice to the key that follows it. In the settings text a
    // removed own key is written with a minus, so "-Left A J" means A and J without Left.
    settings = Press({{DIK_DELETE, OptionsOutcome::Changed}}, screen, settings);
    EXPECT_EQ(modern::OptionValue(screen, settings, modern::OptionLineOf(SettingKey::ExtraKeysLeft)),
              "[A] J");
    EXPECT_EQ(modern::FormatSetting(settings, modern::SettingKey::ExtraKeysLeft), "-Left A J");
    // Backspace works like Delete. It takes off A, which leaves J alone, and the Delete after it
    // is refused with a note.
    settings =
        Press({{DIK_BACK, OptionsOutcome::Changed}, {DIK_DELETE, OptionsOutcome::Stay}}, screen, settings);
    EXPECT_EQ(modern::OptionValue(screen, settings, modern::OptionLineOf(SettingKey::ExtraKeysLeft)), "[J]");
    EXPECT_NE(screen.note.find("Left keeps at least one key"), std::string::npos) << screen.note;
    // The default keys' line binds every game key as the game has it again, at one Enter.
    screen.selected = modern::kDefaultKeysLine;
    EXPECT_EQ(modern::OptionValue(screen, settings, modern::kDefaultKeysLine), "Enter: bind them again");
    // The first Enter changes the table; the second finds the defaults already in use and reports
    // Stay.
    settings =
        Press({{DIK_RETURN, OptionsOutcome::Changed}, {DIK_RETURN, OptionsOutcome::Stay}}, screen, settings);
    // An empty table is the default: no key added and no own key taken off.
    EXPECT_EQ(settings.extraKeys, modern::ExtraKeyTable{});
    EXPECT_EQ(modern::OptionValue(screen, settings, modern::kDefaultKeysLine), "in use");
}

// A key refused names itself and why; one of another game key names that game key and is swapped in when
// pressed again (any other key lets it be).
TEST(Options, ARefusalNamesTheKeyAndItsOwnerAndTheSameKeyAgainSwaps) {
    struct Case {
        uint8_t code;
        const char* note;
    };
    // The first two rows are keys held by another game key, so their notes offer a swap. The
    // others are plain refusals without an offer.
    const Case cases[] = {
        {DIK_RIGHT, "Right is a key of Right: press Right again to swap it with Left"},
        {DIK_A, "A is a key of Down: press A again to swap it with Left"},
        {DIK_LEFT, "Left is already a key of Left"},
        {DIK_LCONTROL, "LeftCtrl is not bound: Ctrl, Alt and the logo keys go with other keys"},
        {DIK_RMENU, "RightAlt is not bound: Ctrl, Alt and the logo keys go with other keys"},
        {DIK_LWIN, "LeftSuper is not bound: Ctrl, Alt and the logo keys go with other keys"},
        {DIK_P, "P is kept for pause, help, sound or fullscreen"},
        {DIK_CAPITAL, "CapsLock is never read by the game"},
        {DIK_APPS, "That key has no name in the game: it cannot be bound"},
    };
    modern::Settings start;
    // A is given to Down beforehand, so that one row meets an added key of another game key, while
    // the row for the Right key meets an own one.
    start.extraKeys[static_cast<size_t>(modern::GameKey::Down)] = {{DIK_A}, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        modern::OptionsScreen screen;
        screen.selected = modern::OptionLineOf(SettingKey::ExtraKeysLeft);
        const modern::Settings settings =
            Press({{DIK_RETURN, OptionsOutcome::Stay}, {c.code, OptionsOutcome::Stay}}, screen, start);
        EXPECT_EQ(screen.note, c.note);
        EXPECT_EQ(settings, start);
        // Another key lets it be, and acts as it always does.
        modern::OptionsScreen other = screen;
        // Down is the key pressed after the refusal, and it moves the selection instead of being
        // bound: the waiting is over, the note is cleared and an offered swap is dropped. A copy
        // of the screen is used, so the refused one stays as it was.
        EXPECT_EQ(Press({{DIK_DOWN, OptionsOutcome::Stay}}, other, settings), start);
        EXPECT_EQ(other.selected, modern::OptionLineOf(SettingKey::ExtraKeysRight));
        EXPECT_TRUE(other.note.empty());
    }
    // Pressed again, the key of another game key is swapped with the line's chosen key.
    modern::OptionsScreen screen;
    screen.selected = modern::OptionLineOf(SettingKey::ExtraKeysLeft);
    // The line's chosen key is still its own, Left. The first A is refused with the offer and the
    // second carries it out: A goes to the Left line and the Left key to Down, which also keeps
    // its own key.
    modern::Settings settings = Press(
        {{DIK_RETURN, OptionsOutcome::Stay}, {DIK_A, OptionsOutcome::Stay}, {DIK_A, OptionsOutcome::Changed}},
        screen, start);
    EXPECT_EQ(modern::FormatSetting(settings, modern::SettingKey::ExtraKeysLeft), "-Left A");
    EXPECT_EQ(modern::FormatSetting(settings, modern::SettingKey::ExtraKeysDown), "Left");
    // A, bound last, is now the chosen key, so it is what gets exchanged. The second Right
    // confirms the swap here instead of moving the choice: the Right key goes to the Left line and
    // A to the Right line.
    settings = Press({{DIK_RETURN, OptionsOutcome::Stay},
                      {DIK_RIGHT, OptionsOutcome::Stay},
                      {DIK_RIGHT, OptionsOutcome::Changed}},
                     screen, settings);
    EXPECT_EQ(modern::FormatSetting(settings, modern::SettingKey::ExtraKeysLeft), "-Left Right");
    EXPECT_EQ(modern::FormatSetting(settings, modern::SettingKey::ExtraKeysRight), "-Right A");
    // What the options made, the settings file reads back the same.
    std::array<std::optional<std::string>, modern::kSettingCount> texts;
    // Walks the settings by number, which needs the SettingKey values to run from 0 to
    // kSettingCount - 1 without gaps.
    for (size_t i = 0; i < modern::kSettingCount; ++i)
        texts[i] = modern::FormatSetting(settings, static_cast<modern::SettingKey>(i));
    const modern::LoadedSettings read = modern::ParseSettings(texts);
    // An empty problem list means the parser accepts removed own keys and swapped ones just as the
    // screen produced them.
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.settings.extraKeys, settings.extraKeys);
}

TEST(Options, TheScreenStaysInsideThePictureOnEveryLine) {
    static modern::Overlay overlay;
    // Each line is laid out twice, at rest and while waiting for a key with a note showing, since
    // the waiting and the note can change what is drawn.
    for (int32_t line = 0; line < modern::kOptionLineCount; ++line) {
        for (const bool waiting : {false, true}) {
            overlay = modern::Overlay{};
            modern::OptionsScreen screen;
            screen.selected = line;
            screen.waitingForKey = waiting;
            screen.note = waiting ? "one of the game's own keys" : "";
            modern::Settings settings;
            settings.extraKeys[2].codes = {DIK_A, DIK_J, DIK_NUMPAD4};
            settings.extraKeys[2].count = 3;
            // A long list: its line ends in "…" inside the panel's frame.
            settings.extraKeys[3].codes = {DIK_NUMPAD6, DIK_LSHIFT, DIK_RSHIFT, DIK_NUMPAD9};
            settings.extraKeys[3].count = 4;
            modern::LayoutOptions(overlay, screen, settings);
            ExpectInside(overlay, modern::kOptionsLeft, modern::kOptionsTop, modern::kOptionsWidth,
                         modern::kOptionsHeight, "line " + std::to_string(line));
            // No letter over the panel's frame (the frame's own rectangles stand at its edges).
            const int32_t inner = modern::kOptionsLeft + modern::kOptionsWidth - 2;
            for (size_t i = 0; i < overlay.count; ++i) {
                const modern::OverlayRect& r = overlay.rects[i];
                // Skips the other inks and whatever starts at the left or right edge. A strip of
                // the frame that starts at the left edge and runs the full width would otherwise
                // be reported as text.
                if ((r.ink != modern::Ink::Text && r.ink != modern::Ink::Accent) ||
                    r.x <= modern::kOptionsLeft + 2 || r.x >= inner)
                    continue;
                EXPECT_LE(r.x + r.w, inner)
                    << "text over the panel's frame at (" << r.x << ", " << r.y << ")";
            }
        }
    }
}

// Without a sound device the volume and mute lines say so in their value column, and no other line changes.
TEST(Options, WithoutASoundDeviceTheVolumeLinesSaySo) {
    modern::OptionsScreen screen;
    // A line that is neither volume nor mute is chosen, so neither of the two is drawn as the
    // selected row.
    screen.selected = modern::OptionLineOf(SettingKey::Fullscreen);
    const modern::Settings settings;
    // A copy that differs in one flag, so any difference in values or layout comes from the
    // missing sound device.
    modern::OptionsScreen without = screen;
    without.soundUnavailable = true;
    for (int32_t i = 0; i < modern::kOptionLineCount; ++i) {
        const int32_t line = i;
        SCOPED_TRACE(i);
        if (line == modern::OptionLineOf(SettingKey::Volume) ||
            line == modern::OptionLineOf(SettingKey::Mute)) {
            EXPECT_EQ(modern::OptionValue(without, settings, line), "no sound device");
            // The ordinary screen must not show the phrase, or the check above would prove
            // nothing.
            EXPECT_NE(modern::OptionValue(screen, settings, line), "no sound device");
        } else {
            EXPECT_EQ(modern::OptionValue(without, settings, line),
                      modern::OptionValue(screen, settings, line));
        }
    }
    // And the screen shows it: the two layouts differ, and only where those values are drawn.
    static modern::Overlay with, withoutSound;
    with = modern::Overlay{};
    withoutSound = modern::Overlay{};
    modern::LayoutOptions(with, screen, settings);
    modern::LayoutOptions(withoutSound, without, settings);
    // Rectangles are kept as sets of position and size, so drawing order and ink play no part in
    // the comparison.
    std::set<std::tuple<int16_t, int16_t, int16_t, int16_t>> a, b;
    for (size_t i = 0; i < with.count; ++i)
        a.insert({with.rects[i].x, with.rects[i].y, with.rects[i].w, with.rects[i].h});
    for (size_t i = 0; i < withoutSound.count; ++i)
        b.insert({withoutSound.rects[i].x, withoutSound.rects[i].y, withoutSound.rects[i].w,
                  withoutSound.rects[i].h});
    EXPECT_NE(a, b);
    for (const auto& r : b) {
        if (a.count(r) != 0) continue;
        // Turns a height back into a line number: the lines start 50 below the panel's top and are
        // 18 apart. A rectangle 68 to 85 below the top gives 1, and one 86 below gives 2. This
        // holds while no line is left out, since then row and line number agree.
        const int32_t row = (std::get<1>(r) - modern::kOptionsTop - 50) / 18;
        EXPECT_TRUE(row == modern::OptionLineOf(SettingKey::Volume) ||
                    row == modern::OptionLineOf(SettingKey::Mute))
            << "a change on line " << row;
    }
}

}  // namespace
