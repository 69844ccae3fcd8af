// Every setting in one table: its name in the file, its kind (a switch, a whole number with its range, a list
// of keys, a language), where it lives in Settings, its line and words on the options screen and its words in
// --help. The file's reading, writing and order, the options' lines and --help's list are all made from it: a
// new setting is one row here (and its words in the README and the manual page).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "modern/settings.h"
#include "modern/translation.h"

namespace modern {

enum class SettingKind : uint8_t { Switch, Whole, Keys, Language };

struct SettingRow {
    SettingKey key;    // its place in the table, which is the file's order
    const char* name;  // in the file
    SettingKind kind;
    int32_t line;        // its line on the options screen, from 0; -1: not there
    Message label;       // its words there
    const char* about;   // its words in --help's list, marked with TrNoop
    int32_t lowest = 0;  // a whole number's range
    int32_t highest = 0;
    GameKey gameKey = GameKey::Space;  // a key list's game key
    bool& (*onOff)(Settings&) = nullptr;
    int32_t& (*whole)(Settings&) = nullptr;
    ExtraKeys& (*keys)(Settings&) = nullptr;
    std::optional<Language>& (*language)(Settings&) = nullptr;  // none: the system's
    bool unmutes = false;  // changed on the options, it unmutes too: the level chosen is heard
};

constexpr SettingRow SwitchRow(SettingKey key, const char* name, int32_t line, Message label,
                               const char* about, bool& (*field)(Settings&)) {
    return {key, name, SettingKind::Switch, line, label, about, 0, 0, GameKey::Space, field};
}
constexpr SettingRow WholeRow(SettingKey key, const char* name, int32_t line, Message label,
                              const char* about, int32_t lowest, int32_t highest,
                              int32_t& (*field)(Settings&), bool unmutes = false) {
    return {key,     name,    SettingKind::Whole, line,    label, about,
            lowest,  highest, GameKey::Space,     nullptr, field, nullptr,
            nullptr, unmutes};
}
template <GameKey kGameKey>
constexpr SettingRow KeysRow(SettingKey key, const char* name, int32_t line, Message label,
                             const char* about) {
    return {key,
            name,
            SettingKind::Keys,
            line,
            label,
            about,
            0,
            0,
            kGameKey,
            nullptr,
            nullptr,
            [](Settings& s) -> ExtraKeys& { return s.extraKeys[static_cast<size_t>(kGameKey)]; }};
}
constexpr SettingRow LanguageRow(SettingKey key, const char* name, int32_t line, Message label,
                                 const char* about, std::optional<Language>& (*field)(Settings&)) {
    return {key,     name, SettingKind::Language, line, label, about, 0, 0, GameKey::Space, nullptr, nullptr,
            nullptr, field};
}
constexpr Message kNoLabel{nullptr, nullptr};

// In the file's order.
// The words in --help (the about) are marked with TrNoop and shown translated.
inline constexpr SettingRow kSettingRows[] = {
    SwitchRow(SettingKey::Fullscreen, "fullscreen", 2, Mark("Fullscreen"), TrNoop("the whole screen"),
              [](Settings& s) -> bool& { return s.window.fullscreen; }),
    WholeRow(SettingKey::WindowWidth, "window_width", -1, kNoLabel, TrNoop("the window's width"),
             kMinWindowWidth, kMaxWindowSide, [](Settings& s) -> int32_t& { return s.window.width; }),
    WholeRow(SettingKey::WindowHeight, "window_height", -1, kNoLabel, TrNoop("the window's height"),
             kMinWindowHeight, kMaxWindowSide, [](Settings& s) -> int32_t& { return s.window.height; }),
    SwitchRow(SettingKey::IntegerScaling, "integer_scaling", 3, Mark("Whole-number scaling"),
              TrNoop("the picture grows by whole multiples only"),
              [](Settings& s) -> bool& { return s.window.integerScaling; }),
    WholeRow(
        SettingKey::Volume, "volume", 0, Mark("Volume"), TrNoop("the volume in tenths"), 0, kMaxVolume,
        [](Settings& s) -> int32_t& { return s.volume.level; }, true),
    SwitchRow(SettingKey::Mute, "mute", 1, Mark("Mute"), TrNoop("no sound at all"),
              [](Settings& s) -> bool& { return s.volume.muted; }),
    SwitchRow(SettingKey::BackgroundKeyboard, "background_keyboard", 4, Mark("Keys from any window"),
              TrNoop("the keys count whichever window has the focus"),
              [](Settings& s) -> bool& { return s.backgroundKeyboard; }),
    KeysRow<GameKey::Space>(SettingKey::ExtraKeysSpace, "extra_keys_space", 18, Mark("Key for Space"),
                            TrNoop("more keys for Space, by name (A J)")),
    KeysRow<GameKey::Escape>(SettingKey::ExtraKeysEscape, "extra_keys_escape", 19, Mark("Key for Escape"),
                             TrNoop("more keys for Escape, by name (A J)")),
    KeysRow<GameKey::Left>(SettingKey::ExtraKeysLeft, "extra_keys_left", 20, Mark("Key for Left"),
                           TrNoop("more keys for Left, by name (A J)")),
    KeysRow<GameKey::Right>(SettingKey::ExtraKeysRight, "extra_keys_right", 21, Mark("Key for Right"),
                            TrNoop("more keys for Right, by name (A J)")),
    KeysRow<GameKey::Down>(SettingKey::ExtraKeysDown, "extra_keys_down", 22, Mark("Key for Down"),
                           TrNoop("more keys for Down, by name (A J)")),
    SwitchRow(SettingKey::Sound, "sound", -1, kNoLabel, TrNoop("off: no sound device is opened"),
              [](Settings& s) -> bool& { return s.sound; }),
    SwitchRow(SettingKey::PauseOnFocusLoss, "pause_on_focus_loss", 5, Mark("Pause on focus loss"),
              TrNoop("pause when the window loses the focus"),
              [](Settings& s) -> bool& { return s.pauseOnFocusLoss; }),
    SwitchRow(SettingKey::AssistLandingPreview, "assist_landing_preview", 6, Mark("Assist: landing preview"),
              TrNoop("where the disc lands and which discs it turns"),
              [](Settings& s) -> bool& { return s.assists.landingPreview; }),
    SwitchRow(SettingKey::AssistMarkedDisc, "assist_marked_disc", 7, Mark("Assist: ring on the disc"),
              TrNoop("a ring around the falling disc"),
              [](Settings& s) -> bool& { return s.assists.markedDisc; }),
    SwitchRow(SettingKey::AssistNextLabel, "assist_next_label", 8, Mark("Assist: NEXT label"),
              TrNoop("NEXT and an arrow at the next disc"),
              [](Settings& s) -> bool& { return s.assists.nextLabel; }),
    SwitchRow(SettingKey::AssistGameOver, "assist_game_over", 9, Mark("Assist: GAME OVER"),
              TrNoop("GAME OVER with the score and its place"),
              [](Settings& s) -> bool& { return s.assists.gameOverCaption; }),
    SwitchRow(SettingKey::AssistPaceCaption, "assist_pace_caption", 10, Mark("Assist: pace show caption"),
              TrNoop("a caption while the pace show runs"),
              [](Settings& s) -> bool& { return s.assists.paceCaption; }),
    SwitchRow(SettingKey::MoreSounds, "more_sounds", 11, Mark("More sounds"),
              TrNoop("landings, captures, new games, ends sound too"),
              [](Settings& s) -> bool& { return s.moreSounds; }),
    SwitchRow(SettingKey::EscapeAsksFirst, "escape_asks_first", 12, Mark("Escape asks first"),
              TrNoop("Escape in play asks before it ends the game"),
              [](Settings& s) -> bool& { return s.escapeAsksFirst; }),
    SwitchRow(SettingKey::AssistEveryTap, "assist_every_tap", 13, Mark("Assist: every tap counts"),
              TrNoop("a tap between the disc's steps moves it once"),
              [](Settings& s) -> bool& { return s.everyTap; }),
    SwitchRow(SettingKey::AssistDropStops, "assist_drop_stops", 14, Mark("Assist: drop stops"),
              TrNoop("Down held over a landing waits for a new press"),
              [](Settings& s) -> bool& { return s.dropStops; }),
    SwitchRow(SettingKey::AssistPaceReadout, "assist_pace_readout", 15, Mark("Assist: pace readout"),
              TrNoop("the pace, landings to the show and to a row"),
              [](Settings& s) -> bool& { return s.assists.paceReadout; }),
    SwitchRow(SettingKey::AssistGameNumbers, "assist_game_numbers", 16, Mark("Assist: game's numbers"),
              TrNoop("a game's landings, turns and rows after it"),
              [](Settings& s) -> bool& { return s.assists.gameNumbers; }),
    LanguageRow(SettingKey::Language, "language", 17,
                // TRANSLATORS: the options line that changes the language; give the English word after
                // yours, in brackets, so that a player who cannot read yours finds the line: "Sprache
                // (Language)".
                Mark("Language"), TrNoop("the game's texts in it; auto: the system's"),
                [](Settings& s) -> std::optional<Language>& { return s.language; }),
};

static_assert(std::size(kSettingRows) == kSettingCount, "one row for each setting");

constexpr bool RowsAreWhole() {
    for (size_t i = 0; i < std::size(kSettingRows); ++i) {
        const SettingRow& row = kSettingRows[i];
        if (static_cast<size_t>(row.key) != i) return false;  // each row at its key's place
        if ((row.line >= 0) != (row.label.id != nullptr)) return false;
    }
    return true;
}
// (Each row's accessor is its maker's argument; a function's address cannot be checked here under the
// sanitizers, and the settings' tests call every row's.)
static_assert(RowsAreWhole(), "each row at its key's place, with a label if shown");

// The options screen: the settings' lines, then today's game's (which tells its key), the help's and the
// way back.
constexpr int32_t CountShownRows() {
    int32_t count = 0;
    for (const SettingRow& row : kSettingRows)
        count += row.line >= 0 ? 1 : 0;
    return count;
}
constexpr int32_t kSettingLineCount = CountShownRows();
constexpr int32_t kDailyLine = kSettingLineCount;
constexpr int32_t kHelpLine = kDailyLine + 1;
constexpr int32_t kBackLine = kHelpLine + 1;
constexpr int32_t kOptionLineCount = kBackLine + 1;

// The setting of each line, in the screen's order.
constexpr std::array<SettingKey, static_cast<size_t>(kSettingLineCount)> RowsByLine() {
    std::array<SettingKey, static_cast<size_t>(kSettingLineCount)> keys{};
    for (const SettingRow& row : kSettingRows)
        if (row.line >= 0 && row.line < kSettingLineCount) keys[static_cast<size_t>(row.line)] = row.key;
    return keys;
}
inline constexpr std::array<SettingKey, static_cast<size_t>(kSettingLineCount)> kRowsByLine = RowsByLine();

constexpr bool LinesAreOnePerRow() {
    for (int32_t line = 0; line < kSettingLineCount; ++line) {
        int32_t rows = 0;
        for (const SettingRow& row : kSettingRows)
            rows += row.line == line ? 1 : 0;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(LinesAreOnePerRow(), "the shown rows' lines run from 0, one row each");

constexpr const SettingRow& RowOf(SettingKey key) {
    return kSettingRows[static_cast<size_t>(key)];
}

// The options screen's line of a setting shown there; -1 for one that is not.
constexpr int32_t OptionLineOf(SettingKey key) {
    return RowOf(key).line;
}

}  // namespace modern
