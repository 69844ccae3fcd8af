// The players' options and the settings file around the windowed game's run.
#include "programs/player_options.h"

#include <cstdio>
#include <cstring>

#include "extras/settings_file.h"
#include "game/main_loop.h"
#include "platform/sdl/players_sdl.h"
#include "platform/sound.h"

// Wraps WinMain between loading and saving the settings, with the command line read by
// ReadPlayerOptions, which stops at the first unknown argument and leaves set what earlier ones
// chose.
bool ReadPlayerOptions(int argc, char** argv, PlayerOptions& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-sound") == 0) {
            options.noSound = true;
            continue;
        }
        std::fprintf(stderr, "karvun: unknown option '%s'\nUsage: karvun [--no-sound]\n", argv[i]);
        return false;
    }
    return true;
}

int RunWithPlayerSettings(const PlayerOptions& options) {
    // Looked up once, so that the load and the save name the same file.
    const std::string path = extras::SettingsPathFromEnvironment();
    const extras::LoadedSettings loaded = extras::LoadSettingsFile(path, stderr);
    backend::UsePlayerSettings(loaded.settings);
    SetSoundWanted(!options.noSound);
    SetSoundDeviceHint("karvun: no sound device could be opened; 'karvun --no-sound' plays without sound");
    const int status = WinMain();
    // Reached only once WinMain has returned; loaded goes along so that the save can tell what
    // changed.
    extras::SaveSettingsFile(path, loaded, backend::PlayerSettings(), stderr);
    return status;
}
