// The windowed game's options for players (--no-sound), and its settings read before the game and written
// after it.
#pragma once

struct PlayerOptions {
    bool noSound = false;  // play without opening any sound device
};

// Reads the command line; false, after a message on stderr, for anything the game does not know.
bool ReadPlayerOptions(int argc, char** argv, PlayerOptions& options);

// Runs the game (WinMain) with the settings file read before it and what changed written back after it.
int RunWithPlayerSettings(const PlayerOptions& options);
