// The settings file around the windowed game's run.
#include "programs/player_settings.h"

#include <cstdio>

#include "backends/sdl/players_sdl.h"
#include "modern/settings_file.h"
#include "platform/sound.h"

// Carries the settings from the file to the back end and back: what StartPlayerSettings returns
// must be kept through the game, as SavePlayerSettings builds the final settings on it.
extras::LoadedSettings StartPlayerSettings(bool noSound) {
    const extras::LoadedSettings loaded =
        extras::LoadSettingsFile(extras::SettingsPathFromEnvironment(), stderr);
    const extras::Settings& start = loaded.settings;
    backend::UsePlayerChoices({start.fullscreen, start.windowWidth, start.windowHeight, start.integerScaling},
                              {start.volume, start.muted});
    SetSoundWanted(!noSound);
    SetSoundDeviceHint("karvun: no sound device could be opened; 'karvun --no-sound' plays without sound");
    return loaded;
}

// Pairs the two key tables by code, not by index, so their orders need not agree: a code at 2 in
// the settings' table and at 5 in the other puts its extra keys under GameKey 5. A code without a
// match adds nothing.
ExtraKeys InputExtraKeys(const extras::Settings& settings) {
    ExtraKeys extra;
    for (size_t mine = 0; mine < extras::kGameKeyCount; ++mine) {
        for (int32_t key = 0; key < kGameKeyCount; ++key) {
            if (kGameKeyCodes[key] != extras::kGameKeyCodes[mine]) continue;
            const extras::ExtraKeys& keys = settings.extraKeys[mine];
            for (uint8_t i = 0; i < keys.count; ++i)
                extra.Add(static_cast<GameKey>(key), keys.codes[i]);
        }
    }
    return extra;
}

void SavePlayerSettings(const extras::LoadedSettings& loaded) {
    // Starts from a copy of what was read, so that fields not set below, such as extraKeys, keep
    // their values.
    extras::Settings end = loaded.settings;
    const players::WindowChoices window = backend::PlayerWindowChoices();
    const players::Volume volume = backend::PlayerVolume();
    end.fullscreen = window.fullscreen;
    end.windowWidth = window.width;
    end.windowHeight = window.height;
    end.volume = volume.level;
    end.muted = volume.muted;
    extras::SaveSettingsFile(extras::SettingsPathFromEnvironment(), loaded, end, stderr);
}
