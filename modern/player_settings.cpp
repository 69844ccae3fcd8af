// The settings file around a game's run.
#include "modern/player_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "modern/frame_keys.h"
#include "modern/key_assists.h"
#include "modern/players.h"
#include "modern/settings_file.h"
#include "platform/players.h"
#include "platform/profile/profile_file.h"
#include "platform/sound.h"

namespace modern {

namespace {

Settings g_settings;  // the options' part; the window and the volume live with the players' features
std::string g_path;
LoadedSettings g_loaded;

KeyAssistChoices KeyAssistsOf(const Settings& settings) {
    KeyAssistChoices choices;
    choices.escapeAsksFirst = settings.escapeAsksFirst;
    choices.everyTap = settings.everyTap;
    choices.dropStops = settings.dropStops;
    return choices;
}

}  // namespace

LoadedSettings StartPlayerSettings(const std::string& path, bool noSound, const char* noDeviceHint) {
    // Asked of the profile file layer, which knows where the files are kept (a web page's are no files).
    std::string bytes;
    const bool firstStart =
        !path.empty() && ReadProfileFile(path.c_str(), bytes) == ProfileFileState::Missing;
    const LoadedSettings loaded = LoadSettingsFile(path, stderr);
    const Settings& start = loaded.settings;
    g_settings = start;
    g_path = path;
    g_loaded = loaded;
    UsePlayerChoices(start.window, start.volume);
    UseInputSettings(start.backgroundKeyboard, start.extraKeys);
    UseKeyAssists(KeyAssistsOf(start), start.extraKeys);
    SetSoundWanted(!noSound && start.sound);
    SetSoundDeviceHint(noDeviceHint);
    SetSilentWithoutDevice(true);
    const char* firstHelp = std::getenv("KARVUN_FIRST_HELP");
    if (firstStart && (firstHelp == nullptr || std::strcmp(firstHelp, "off") != 0)) OpenHelpAtFirstFrame();
    return loaded;
}

void SavePlayerSettings(const std::string& path, const LoadedSettings& loaded) {
    SaveSettingsFile(path, loaded, CurrentSettings(), stderr);
}

Settings CurrentSettings() {
    Settings now = g_settings;
    now.window = PlayerWindowChoices();
    now.volume = PlayerVolume();
    return now;
}

void ChangeSettings(const Settings& now) {
    const Settings before = CurrentSettings();
    if (now.window.fullscreen != before.window.fullscreen) backend::ToggleFullscreen();
    NoteWindowChoices(now.window);
    if (!(now.volume == before.volume)) SetPlayerVolume(now.volume);
    if (now.backgroundKeyboard != before.backgroundKeyboard || now.extraKeys != before.extraKeys)
        UseInputSettings(now.backgroundKeyboard, now.extraKeys);
    UseKeyAssists(KeyAssistsOf(now), now.extraKeys);
    g_settings = now;
    if (!g_path.empty()) SaveSettingsFile(g_path, g_loaded, now, stderr);
}

}  // namespace modern
