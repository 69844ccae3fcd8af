// The settings file around the windowed game's run.
#include "programs/player_settings.h"

#include <cstdio>

#include "extras/settings_file.h"
#include "game/main_loop.h"
#include "platform/sdl/players_sdl.h"
#include "platform/sound.h"

int RunWithPlayerSettings(bool noSound) {
    const std::string path = extras::SettingsPathFromEnvironment();
    const extras::LoadedSettings loaded = extras::LoadSettingsFile(path, stderr);
    backend::UsePlayerSettings(loaded.settings);
    SetSoundWanted(!noSound);
    SetSoundDeviceHint("karvun: no sound device could be opened; 'karvun --no-sound' plays without sound");
    const int status = WinMain();
    extras::SaveSettingsFile(path, loaded, backend::PlayerSettings(), stderr);
    return status;
}
