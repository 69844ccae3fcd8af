// The settings file through the game's profile reader and writer: read at start-up, written back at the end.
#include "modern/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "modern/settings_header.h"
#include "platform/diagnostics.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"

namespace modern {

namespace {

// A key is never read as this: a value cannot hold a line break.
constexpr const char* kAbsent = "\n";
// One byte more than the longest value, so that a longer one shows as such, and the terminator.
constexpr size_t kMaxValue = kMaxSettingText + 2;

// Makes each missing directory of dir, private to the player as the base directory rules ask.
bool MakeDirectories(const std::filesystem::path& dir) {
    std::filesystem::path partial;
    for (const auto& part : dir) {
        partial /= part;
        if (partial == partial.root_path()) continue;
#ifdef _WIN32
        const int made = ::mkdir(partial.string().c_str());
#else
        const int made = ::mkdir(partial.c_str(), 0700);
#endif
        if (made != 0 && errno != EEXIST) return false;
    }
    return std::filesystem::is_directory(dir);
}

}  // namespace

std::string SettingsPath(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
        return std::string(xdgConfigHome) + "/karvun/settings.ini";
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/karvun/settings.ini";
    return {};
}

std::string SettingsPathFromEnvironment() {
#ifdef _WIN32
    // A portable game keeps its settings beside its other files.
    return "settings.ini";
#else
    return SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
#endif
}

LoadedSettings LoadSettingsFile(const std::string& path, std::FILE* errors) {
    std::array<std::optional<std::string>, kSettingCount> texts;
    std::string file;
    bool keysAboveHeader = false;
    if (!path.empty() && ReadProfileBytes(path.c_str(), file)) {
        // MENDED(header-less-settings): keys above any section header were ignored without a word.
        keysAboveHeader = KeysAboveHeader(file);
        if (keysAboveHeader) {
            file = WithHeader(file, kSettingsSection);
            VerboseNote("%s has no [%s] line above its settings: they are read as the settings", path.c_str(),
                        kSettingsSection);
        }
        std::array<const char*, kSettingCount> names{};
        std::array<std::array<char, kMaxValue>, kSettingCount> values{};
        std::array<char*, kSettingCount> buffers{};
        for (size_t i = 0; i < kSettingCount; ++i) {
            names[i] = SettingName(static_cast<SettingKey>(i));
            buffers[i] = values[i].data();
        }
        ReadProfileStringsFrom(file, kSettingsSection, names.data(), kAbsent, buffers.data(), kMaxValue,
                               kSettingCount);
        for (size_t i = 0; i < kSettingCount; ++i) {
            const std::string_view value(values[i].data());
            if (value != kAbsent) texts[i] = std::string(value);
        }
    }
    LoadedSettings loaded = ParseSettings(texts);
    loaded.keysAboveHeader = keysAboveHeader;
    for (const SettingProblem& problem : loaded.problems) {
        const std::string fallback = FormatSetting(Settings{}, problem.key);
        std::fprintf(errors, "karvun: %s: %s = \"%s\": %s; the default (%s) is used\n", path.c_str(),
                     SettingName(problem.key), problem.value.c_str(), problem.why.c_str(),
                     fallback.empty() ? "none" : fallback.c_str());
    }
    return loaded;
}

bool SaveSettingsFile(const std::string& path, const LoadedSettings& loaded, const Settings& now,
                      std::FILE* errors) {
    if (path.empty()) return true;
    const std::vector<SettingKey> keys = SettingsToWrite(loaded, now);
    if (keys.empty()) return true;
    std::vector<std::string> values;
    std::vector<const char*> names;
    std::vector<const char*> texts;
    values.reserve(keys.size());
    for (const SettingKey key : keys) {
        values.push_back(FormatSetting(now, key));
        names.push_back(SettingName(key));
    }
    for (const std::string& value : values)
        texts.push_back(value.c_str());
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    std::string why = "its directory cannot be made";
    const auto write = [&] {
        if (!loaded.keysAboveHeader)
            return WriteProfileStrings(kSettingsSection, names.data(), texts.data(), keys.size(),
                                       path.c_str(), &why);
        // The keys read from above any header get it, so that they stay the settings for every reader.
        const ProfileWrite result = RewriteProfileFile(
            path.c_str(),
            [&](std::string& bytes) {
                std::string edited = KeysAboveHeader(bytes) ? WithHeader(bytes, kSettingsSection) : bytes;
                edited =
                    WithProfileStrings(edited, kSettingsSection, names.data(), texts.data(), keys.size());
                if (edited == bytes) return ProfileEdit::Same;
                if (edited.size() > kMaxProfileBytes) {
                    why = "it would grow past 1 MiB, more than the game reads";
                    return ProfileEdit::Refused;
                }
                bytes = std::move(edited);
                return ProfileEdit::Changed;
            },
            why);
        return result == ProfileWrite::Written || result == ProfileWrite::Unchanged;
    };
    const bool written = (dir.empty() || MakeDirectories(dir)) && write();
    if (!written) {
        std::fprintf(errors, "karvun: the settings could not be written to %s: %s\n", path.c_str(),
                     why.c_str());
    }
    return written;
}

}  // namespace modern
