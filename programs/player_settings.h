// The windowed game's settings file around its run, and its choice of playing without sound.
#pragma once

#include "modern/game_keys.h"
#include "modern/settings.h"

// Before the game: reads the settings file (each bad value named on stderr) and hands the window and volume
// choices to the back end. noSound: no sound device is opened (--no-sound). Returns what was read.
extras::LoadedSettings StartPlayerSettings(bool noSound);

// The keyboard settings' extra keys in the form the key snapshot takes them.
ExtraKeys InputExtraKeys(const extras::Settings& settings);

// After the game: writes back the settings the player changed (the window, the volume) or the file lacks.
void SavePlayerSettings(const extras::LoadedSettings& loaded);
