// Where karvun finds the game's files and keeps the ranking file: the portable form or the installed one.
#pragma once

#include <string>

// What the choice depends on, read from the system by ReadEnvironment.
struct Environment {
    bool currentHoldsGame = false;  // the current directory holds the directories Bild/ and Ton/
    std::string executable;         // the running executable's absolute path; empty when unknown
    std::string xdgDataHome;        // $XDG_DATA_HOME; empty when unset
    std::string home;  // $HOME, or the user's home from the password database; empty when neither
};

struct FileLocations {
    bool portable = false;  // the game's own form: everything in the current directory
    std::string dataDir;    // where Bild/ and Ton/ are read; empty in the portable form
    std::string
        rankingDir;  // the directory of the ranking file, made on first use; empty in the portable form
    std::string rankingFile;  // "./Karvun.dat" in the portable form
    std::string reason;       // one English line: which directory holds the game's files, and why
    std::string error;        // set when the ranking file has no place; nothing else is then set
};

Environment ReadEnvironment();

// dataOption: the value of --data, or null. dataFromExecutable: the installed data directory relative to the
// directory of the installed executable ("../share/games/karvun").
FileLocations ChooseFileLocations(const char* dataOption, const Environment& environment,
                                  const char* dataFromExecutable);

// Makes directory and any missing parent, each new one private to the user; false with the reason otherwise.
bool MakeDirectories(const std::string& directory, std::string& error);
