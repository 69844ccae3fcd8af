// The settings file around a game's run.
#include "modern/player_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "modern/players.h"
#include "modern/settings_file.h"
#include "platform/profile/profile_file.h"
#include "platform/sound.h"

namespace modern {

namespace {

// The file the settings live in, and what it holds now (as read, then as last written).
struct SettingsFileInUse {
    std::string path;
    LoadedSettings file;
    Settings started;  // as the game started: the window's size is written at once only when it changed
};
SettingsFileInUse g_file;

void Write(bool windowSizeToo) {
    if (g_file.path.empty()) return;
    const Settings& now = PlayerSettings();
    const bool resized =
        now.window.width != g_file.started.window.width || now.window.height != g_file.started.window.height;
    SaveSettingsFile(g_file.path, g_file.file, now, windowSizeToo || resized, stderr);
}

}  // namespace

LoadedSettings StartPlayerSettings(const std::string& path, bool noSound, const char* noDeviceHint) {
    // Asked of the profile file layer, which knows where the files are kept (a web page's are no files).
    std::string bytes;
    const bool firstStart =
        !path.empty() && ReadProfileFile(path.c_str(), bytes) == ProfileFileState::Missing;
    const LoadedSettings loaded = LoadSettingsFile(path, stderr);
    g_file = {path, loaded, loaded.settings};
    UsePlayerSettings(loaded.settings);
    AttachPlayerHooks();
    SetSoundWanted(!noSound && loaded.settings.sound);
    SetSoundDeviceHint(noDeviceHint);
    SetSilentWithoutDevice(true);
    const char* firstHelp = std::getenv("KARVUN_FIRST_HELP");
    if (firstStart && (firstHelp == nullptr || std::strcmp(firstHelp, "off") != 0)) OpenHelpAtFirstFrame();
    return loaded;
}

void SavePlayerSettings() {
    TakeLastWindowReports();
    Write(true);
}

Settings CurrentSettings() {
    return PlayerSettings();
}

void ChangeSettings(const Settings& now) {
    ApplyPlayerSettings(now);
    Write(false);
}

void WriteWholeSettings() {
    Write(true);
}

}  // namespace modern
