// The settings file around a game's run.
#include "modern/player_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/ranking.h"
#include "modern/frame_keys.h"
#include "modern/language.h"
#include "modern/notice.h"
#include "modern/players.h"
#include "modern/settings_file.h"
#include "modern/translation.h"
#include "platform/fatal_help.h"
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
bool g_firstStart = false;  // no settings file before this run

bool Write(bool windowSizeToo) {
    if (g_file.path.empty()) return true;
    const Settings& now = PlayerSettings();
    const bool resized =
        now.window.width != g_file.started.window.width || now.window.height != g_file.started.window.height;
    return SaveSettingsFile(g_file.path, g_file.file, now, windowSizeToo || resized, stderr);
}

}  // namespace

LoadedSettings StartPlayerSettings(const std::string& path, bool noSound, const char* noDeviceHint) {
    // Asked of the profile file layer, which knows where the files are kept (a web page's are no files).
    std::string bytes;
    const bool firstStart =
        !path.empty() && ReadProfileFile(path.c_str(), bytes) == ProfileFileState::Missing;
    g_firstStart = firstStart;
    const LoadedSettings loaded = LoadSettingsFile(path, stderr);
    // What the player must mend is said in the game too, where a program without a console shows it.
    // TRANSLATORS: the notice of a bad line in settings.ini; %s is the setting's name, as the file spells it.
    if (!loaded.problems.empty())
        ShowNotice(Formatted(Tr("Bad setting %s: default used"), SettingName(loaded.problems.front().key)));
    g_file = {path, loaded, loaded.settings};
    UsePlayerLanguage(loaded.settings.language);
    UsePlayerSettings(loaded.settings);
    AttachPlayerHooks();
    SetSoundWanted(!noSound && loaded.settings.sound);
    SetSoundDeviceHint(Tr(noDeviceHint));
    SetSilentWithoutDevice(true);
    SetFatalHelpOnStderr(true);
    MakeRankingFileOnceStarted(true);
    const char* firstHelp = std::getenv("KARVUN_FIRST_HELP");
    if (firstStart && (firstHelp == nullptr || std::strcmp(firstHelp, "off") != 0)) OpenHelpAtFirstFrame();
    return loaded;
}

void SavePlayerSettings() {
    TakeLastWindowReports();
    // A replay at the very first start is no start of the player's: the file stays unmade, so that the help
    // still opens by itself at their first game.
    if (g_firstStart && IsReplaying()) return;
    Write(true);
}

Settings CurrentSettings() {
    return PlayerSettings();
}

void ChangeSettings(const Settings& now) {
    UsePlayerLanguage(now.language);  // the help and the options redraw in it at once
    ApplyPlayerSettings(now);
    if (!Write(false)) ShowNotice(Tr("The settings could not be saved"));
}

void WriteWholeSettings() {
    Write(true);
}

}  // namespace modern
