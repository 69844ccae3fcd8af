// The settings file around a game's run.
#include "modern/player_settings.h"

#include <cstdio>

#include "modern/frame_keys.h"
#include "modern/players.h"
#include "modern/settings_file.h"
#include "platform/sound.h"

namespace modern {

LoadedSettings StartPlayerSettings(const std::string& path, bool noSound, const char* noDeviceHint) {
    const LoadedSettings loaded = LoadSettingsFile(path, stderr);
    const Settings& start = loaded.settings;
    UsePlayerChoices(start.window, start.volume);
    UseInputSettings(start.backgroundKeyboard, start.extraKeys);
    SetSoundWanted(!noSound && start.sound);
    SetSoundDeviceHint(noDeviceHint);
    return loaded;
}

void SavePlayerSettings(const std::string& path, const LoadedSettings& loaded) {
    Settings end = loaded.settings;
    end.window = PlayerWindowChoices();
    end.volume = PlayerVolume();
    SaveSettingsFile(path, loaded, end, stderr);
}

}  // namespace modern
