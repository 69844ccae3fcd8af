// The player's settings: what they hold, their defaults, and how each is read from and written as text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modern/game_keys.h"
#include "modern/volume.h"
#include "modern/window_choices.h"

namespace modern {

constexpr int32_t kMaxWindowSide = 16384;
constexpr int32_t kMaxVolume = 10;  // the volume is counted in tenths

struct Settings {
    WindowChoices window;
    Volume volume;
    bool backgroundKeyboard = true;  // the game's keys count whichever window has the focus, as designed
    ExtraKeyTable extraKeys{};
    bool sound = true;  // off: no sound device is opened, as with --no-sound
    bool operator==(const Settings&) const = default;
};

// Every setting, in the order of the file.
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
};
constexpr size_t kSettingCount = 13;

constexpr const char* kSettingsSection = "Settings";
const char* SettingName(SettingKey key);  // its name in the file, "window_width"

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
};

// Reads the settings from their texts as the file gave them (nothing for a missing key). A bad value gives
// that setting its default and one problem.
LoadedSettings ParseSettings(const std::array<std::optional<std::string>, kSettingCount>& texts);

// The settings to write back: those the file lacks, and those the game changed since they were read. A line
// the game could not read stays as the player wrote it until the player or the game changes that setting.
std::vector<SettingKey> SettingsToWrite(const LoadedSettings& loaded, const Settings& now);

}  // namespace modern
