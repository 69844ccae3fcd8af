// The windowed game's settings file around its run, and its choice of playing without sound.
#pragma once

// Runs the game (WinMain) with the settings file read before it and what changed written back after it.
// noSound: no sound device is opened (--no-sound).
int RunWithPlayerSettings(bool noSound);
