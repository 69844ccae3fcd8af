// The settings file around a game's run: the player's choices handed to the features before the window
// opens, every change the options make written at once, and what changed written back after it closes. The
// same for every program that has a window.
#pragma once

#include <string>

#include "modern/settings.h"

namespace modern {

// Before the game: reads the settings file at path (each bad value named on stderr), hands the window and
// volume choices and the keyboard settings to the players' features, and whether to open a sound device
// (none with --no-sound, noSound, or sound=off). A sound device that cannot be opened leaves the game silent,
// with a notice on screen; noDeviceHint, said then in --verbose, tells how to get sound back.
// Returns what was read.
// With no settings file yet, the help opens by itself at the first frame (unless KARVUN_FIRST_HELP=off).
LoadedSettings StartPlayerSettings(const std::string& path, bool noSound, const char* noDeviceHint);

// After the game: writes back the settings the player changed (the window, the volume, the options) or the
// file lacks.
void SavePlayerSettings(const std::string& path, const LoadedSettings& loaded);

// The settings as they stand now, the window and the volume as the player left them.
Settings CurrentSettings();
// The options' change: handed to the features it concerns and written to the settings file at once.
void ChangeSettings(const Settings& now);

}  // namespace modern
