// The settings file through the game's profile reader and writer: read at start-up, written back at the end.
#include "modern/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "modern/settings_header.h"
#include "modern/translation.h"
#include "platform/diagnostics.h"
#include "platform/failed_save.h"
#include "platform/printable_text.h"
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

// Longer than any line the game writes, and than any it reads a setting from.
constexpr size_t kLongestLineKept = 4096;

// The file without its lines longer than kLongestLineKept (each with its line break); how many there were
// and the longest go to dropped and longest.
std::string WithoutOverlongLines(std::string_view file, size_t& dropped, size_t& longest) {
    std::string kept;
    kept.reserve(file.size());
    dropped = 0;
    longest = 0;
    while (!file.empty()) {
        size_t end = file.find_first_of("\r\n");
        if (end == std::string_view::npos) end = file.size();
        size_t next = end;
        if (next < file.size() && file[next] == '\r') ++next;
        if (next < file.size() && file[next] == '\n') ++next;
        if (end > kLongestLineKept) {
            ++dropped;
            if (end > longest) longest = end;
        } else {
            kept.append(file.substr(0, next));
        }
        file.remove_prefix(next);
    }
    return kept;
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
        // The value as the file holds it, but never raw: a terminal would act on its control bytes.
        // TRANSLATORS: after the file, the setting and its value: why it is refused (%s), then the value used
        // instead (%s, "none" for none).
        const std::string used = Formatted(Tr("%s; the default (%s) is used"), problem.why.c_str(),
                                           fallback.empty() ? Tr("none") : fallback.c_str());
        std::fprintf(errors, "karvun: %s: %s = \"%s\": %s\n", path.c_str(), SettingName(problem.key),
                     PrintableText(problem.value).c_str(), used.c_str());
    }
    return loaded;
}

bool SaveSettingsFile(const std::string& path, LoadedSettings& loaded, const Settings& now,
                      std::FILE* errors) {
    return SaveSettingsFile(path, loaded, now, true, errors);
}

bool SaveSettingsFile(const std::string& path, LoadedSettings& loaded, const Settings& now,
                      bool windowSizeToo, std::FILE* errors) {
    if (path.empty()) return true;
    const std::vector<SettingKey> keys = SettingsToWrite(loaded, now, windowSizeToo);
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
    std::string why = Tr("its directory cannot be made");
    if (!dir.empty() && !MakeDirectories(dir)) {
        std::fprintf(
            errors, "karvun: %s\n",
            Formatted(Tr("the settings could not be written to %s: %s"), path.c_str(), why.c_str()).c_str());
        ReportFailedSettingsSave(path.c_str(), why.c_str());
        return false;
    }
    // The keys read from above any header get it, so that they stay the settings for every reader.
    const auto edit = [&](const std::string& bytes) {
        const std::string headed =
            loaded.keysAboveHeader && KeysAboveHeader(bytes) ? WithHeader(bytes, kSettingsSection) : bytes;
        return WithProfileStrings(headed, kSettingsSection, names.data(), texts.data(), keys.size());
    };
    // Under the file's lock, as the ranking is saved: two copies changing settings at once take turns, and
    // each writes its own changes into the file as the other left it.
    const ProfileLock lock(path.c_str(), ProfileLock::Mode::Exclusive);
    size_t dropped = 0;
    size_t longest = 0;
    const ProfileWrite result = RewriteProfileFile(
        path.c_str(),
        [&](std::string& file) {
            std::string edited = edit(file);
            // A line far longer than any setting (the file is our own) that would keep the file from ever
            // being written again, past the size the reader takes, is left out.
            if (edited.size() > kMaxProfileBytes) edited = edit(WithoutOverlongLines(file, dropped, longest));
            if (edited == file) return ProfileEdit::Same;
            if (edited.size() > kMaxProfileBytes) {
                dropped = 0;
                why = Tr("it would grow past 1 MiB, more than the game reads");
                return ProfileEdit::Refused;
            }
            file = std::move(edited);
            return ProfileEdit::Changed;
        },
        why);
    const bool written = result == ProfileWrite::Written || result == ProfileWrite::Unchanged;
    if (written && dropped == 1) {
        std::fprintf(errors,
                     "karvun: %s: a line of %zu bytes, longer than any setting, is left out so that the "
                     "settings can be written\n",
                     path.c_str(), longest);
    } else if (written && dropped > 1) {
        std::fprintf(errors,
                     "karvun: %s: %zu lines longer than any setting (the longest of %zu bytes) are left out "
                     "so that the settings can be written\n",
                     path.c_str(), dropped, longest);
    }
    if (!written) {
        std::fprintf(
            errors, "karvun: %s\n",
            Formatted(Tr("the settings could not be written to %s: %s"), path.c_str(), why.c_str()).c_str());
        ReportFailedSettingsSave(path.c_str(), why.c_str());
        return false;
    }
    for (size_t i = 0; i < keys.size(); ++i)
        loaded.held[static_cast<size_t>(keys[i])] = values[i];
    return true;
}

}  // namespace modern
