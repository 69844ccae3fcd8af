// The settings file around a game's run: the player's choices handed to the features before the window
// opens, every change the options make written at once, and the settings as they stand written back after
// it closes. The same for every program that has a window.
#pragma once

#include <string>

#include "modern/settings.h"

namespace modern {

// Before the game: reads the settings file at path (each bad value named on stderr), hands the settings to
// the players' features (and sets the face's hooks to them), and whether to open a sound device (none with
// --no-sound, noSound, or sound=off). A sound device that cannot be opened leaves the game silent, with a
// notice on screen; noDeviceHint (marked with TrNoop, told in the player's language), said then in --verbose,
// tells how to get sound back. Returns what was read. With no settings file yet, the help opens by itself at
// the first frame (unless KARVUN_FIRST_HELP=off).
LoadedSettings StartPlayerSettings(const std::string& path, bool noSound, const char* noDeviceHint);

// After the game: writes the settings as they stand wherever the file holds something else (a value
// changed and changed back included) or lacks them.
void SavePlayerSettings();

// The settings as they stand now, the window and the volume as the player left them.
Settings CurrentSettings();
// The options' change: handed to the features it concerns and written to the settings file at once (all
// but the window's size, unless that changed since the start).
void ChangeSettings(const Settings& now);
// Every setting the file does not hold as it stands, the window's size too.
void WriteWholeSettings();

}  // namespace modern
