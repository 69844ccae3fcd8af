// The command line of karvun: GNU-style long options, read from one table of options.
#pragma once

#include <string>

// What the options ask for. An option of the table sets one field here.
struct Options {
    const char* dataDir = nullptr;     // --data DIR: the directory holding Bild/ and Ton/
    const char* recordPath = nullptr;  // --record FILE: the game's keys of every frame, as a key script
    const char* replayPath = nullptr;  // --replay FILE: shows a recording instead of reading the keys
    bool help = false;                 // --help
    bool version = false;              // --version
    bool verbose = false;              // --verbose
    bool noSound = false;              // --no-sound: play without opening any sound device
    const char* daily = nullptr;       // --daily: "" for today's game, or --daily=YYYY-MM-DD for that day's
};

// The outcome of reading the command line. When run is false the program prints output to stdout and error
// to stderr and ends at once with exitStatus, before any window opens.
struct CommandLine {
    Options options;
    bool run = true;
    int exitStatus = 0;
    std::string output;  // --help or --version
    std::string error;   // one line for a bad command line
};

// Reads argv[1] to argv[argc - 1]: "--name", "--name=value" and "--name value"; "--" ends the options.
// --help answers with HelpText of the platform the program was built for.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The --help text in the words and places of a platform: on Linux for a terminal of 80 columns, its columns
// lined up with spaces; on Windows for a box in a proportional font (nothing lined up, short enough for a
// 768-line screen), naming karvun.exe, its folder and %APPDATA%\Karvun.
enum class HelpPlatform { Linux, Windows };
std::string HelpText(HelpPlatform platform);
