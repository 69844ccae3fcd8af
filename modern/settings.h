// The player's settings: what they hold, their defaults, and how each is read from and written as text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modern/game_keys.h"
#include "modern/language.h"
#include "modern/volume.h"
#include "modern/window_choices.h"

namespace modern {

constexpr int32_t kMaxVolume = 10;       // the volume is counted in tenths
constexpr size_t kMaxSettingText = 511;  // the longest value read; a longer one is a bad value

// The helps a player may turn on, each on its own; all off, the game looks as it always did.
struct Assists {
    bool landingPreview = false;   // where the disc will land and which discs that landing turns
    bool markedDisc = false;       // a thin ring around the falling disc
    bool nextLabel = false;        // "NEXT" and an arrow at the next-disc panel
    bool gameOverCaption = false;  // "GAME OVER" with the game's score and its place
    bool paceCaption = false;      // a caption while the pace show runs
    bool paceReadout = false;      // beside the board: the pace, the landings until the show and a new row
    bool gameNumbers = false;      // beside the board after a game: its landings, turns and rows
    bool operator==(const Assists&) const = default;
};

struct Settings {
    WindowChoices window;
    Volume volume;
    // MENDED(own-window-keys): the game's keys counted whichever window had the focus, so that what was typed
    // into another program (Escape among it) drove the game; on, they do so again.
    bool backgroundKeyboard = false;
    ExtraKeyTable extraKeys{};
    bool sound = true;              // off: no sound device is opened, as with --no-sound
    bool pauseOnFocusLoss = false;  // the game pauses when its window loses the keyboard focus
    Assists assists;
    bool moreSounds = false;      // a landing, a capture, a new game and a game over make a sound too
    bool escapeAsksFirst = true;  // Escape in play asks before it ends the game (it changes no frame)
    // The key assists that change what the rules see (what a recording keeps): off, the game's own keys.
    bool everyTap = false;   // an arrow tapped between the disc's reads moves it one column, once
    bool dropStops = false;  // Down held through a landing is not the next disc's until pressed again
    std::optional<Language> language;  // the players' texts in this language; none: the system's
    bool operator==(const Settings&) const = default;
};

// Every setting, in the order of the file and of modern/setting_table.h's rows, which say all else of them.
enum class SettingKey : uint8_t {
    Fullscreen,
    WindowWidth,
    WindowHeight,
    IntegerScaling,
    Volume,
    Mute,
    BackgroundKeyboard,
    ExtraKeysSpace,
    ExtraKeysEscape,
    ExtraKeysLeft,
    ExtraKeysRight,
    ExtraKeysDown,
    Sound,
    PauseOnFocusLoss,
    AssistLandingPreview,
    AssistMarkedDisc,
    AssistNextLabel,
    AssistGameOver,
    AssistPaceCaption,
    MoreSounds,
    EscapeAsksFirst,
    AssistEveryTap,
    AssistDropStops,
    AssistPaceReadout,
    AssistGameNumbers,
    Language,
    Count,  // not a setting: how many there are
};
constexpr size_t kSettingCount = static_cast<size_t>(SettingKey::Count);

constexpr const char* kSettingsSection = "Settings";
const char* SettingName(SettingKey key);  // its name in the file, "window_width"

// The language setting's word for the system's language, and its words all told: "auto" + afterSystems,
// then each language's code with between ("auto or one of en, ja, de, fr, es",
// "auto|en|ja|de|fr|es").
constexpr const char* kSystemsLanguage = "auto";
std::string LanguageWords(std::string_view afterSystems, std::string_view between);

// The value of one setting as the file holds it.
std::string FormatSetting(const Settings& settings, SettingKey key);

enum class SettingSource : uint8_t { Missing, Read, Bad };

// A value that could not be used; its setting keeps the default.
struct SettingProblem {
    SettingKey key;
    std::string value;
    std::string why;  // "not a whole number from 0 to 10"
};

struct LoadedSettings {
    Settings settings;
    std::array<SettingSource, kSettingCount> source{};
    std::vector<SettingProblem> problems;
    bool keysAboveHeader = false;  // the file's keys stood above any section header (read as the settings)
    // What the file holds for each setting (nothing when it lacks it; a value read as the game writes it, a
    // bad one as it stands): as read, then as last written.
    std::array<std::optional<std::string>, kSettingCount> held{};
};

// Reads the settings from their texts as the file gave them (nothing for a missing key). A bad value gives
// that setting its default and one problem.
LoadedSettings ParseSettings(const std::array<std::optional<std::string>, kSettingCount>& texts);

// Why code cannot become an extra key of key in table, in the one wording the settings file's problems and
// the options screen both use ("one of the game's own keys", "kept for pause, help, sound or fullscreen",
// "never read by the game", "already an extra key of Left", "a key without a name"), in the language shown
// now; empty when it can.
std::string ExtraKeyRefusal(const ExtraKeyTable& table, GameKey key, uint8_t code);

// The settings to write back: every one the file does not hold as it stands now. Those the file lacks,
// those the game could not read (named at the start; the value in use takes their place, so that they are
// named once), and those that differ from what the file holds (a value changed and changed back among
// them). Without windowSizeToo, the window's size stays as the file has it.
std::vector<SettingKey> SettingsToWrite(const LoadedSettings& file, const Settings& now,
                                        bool windowSizeToo = true);

}  // namespace modern
