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
    const extras::Settings& start = loaded.settings;
    backend::UsePlayerChoices({start.fullscreen, start.windowWidth, start.windowHeight, start.integerScaling},
                              {start.volume, start.muted});
    SetSoundWanted(!noSound);
    SetSoundDeviceHint("karvun: no sound device could be opened; 'karvun --no-sound' plays without sound");
    const int status = WinMain();
    extras::Settings end = start;
    const players::WindowChoices window = backend::PlayerWindowChoices();
    const players::Volume volume = backend::PlayerVolume();
    end.fullscreen = window.fullscreen;
    end.windowWidth = window.width;
    end.windowHeight = window.height;
    end.volume = volume.level;
    end.muted = volume.muted;
    extras::SaveSettingsFile(path, loaded, end, stderr);
    return status;
}
