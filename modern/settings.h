// The player's settings: what they hold, their defaults, and how each is read from and written as text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modern/window_choices.h"

namespace extras {

constexpr int32_t kMinWindowWidth = players::kMinWindowWidth;
constexpr int32_t kMinWindowHeight = players::kMinWindowHeight;
constexpr int32_t kMaxWindowSide = 16384;
constexpr int32_t kMaxVolume = 10;  // the volume is counted in tenths
constexpr size_t kMaxExtraKeys = 8;

// The game's five keys, in the order of their settings.
enum class GameKey : uint8_t { Space, Escape, Left, Right, Down };
constexpr size_t kGameKeyCount = 5;
constexpr std::array<uint8_t, kGameKeyCount> kGameKeyCodes = {57, 1, 203, 205, 208};  // by DirectInput code

// More keyboard keys that count as one of the game's keys, by DirectInput scan code.
struct ExtraKeys {
    std::array<uint8_t, kMaxExtraKeys> codes{};
    uint8_t count = 0;
    bool operator==(const ExtraKeys&) const = default;
};

struct Settings {
    bool fullscreen = false;
    int32_t windowWidth = 640;  // the window's size when it is not fullscreen
    int32_t windowHeight = 480;
    bool integerScaling = false;  // on: the picture grows by whole multiples only
    int32_t volume = kMaxVolume;  // 0 to 10
    bool muted = false;
    bool backgroundKeyboard = true;  // the game's keys count whichever window has the focus, as designed
    std::array<ExtraKeys, kGameKeyCount> extraKeys{};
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
};
constexpr size_t kSettingCount = 12;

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

}  // namespace extras
