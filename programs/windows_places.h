// Where karvun.exe keeps the ranking and the settings: beside itself when its folder can be written and it
// was not installed (the portable form, as the game always did), otherwise in the player's roaming
// application data, %APPDATA%\Karvun, made on first use.
#pragma once

#include <string>

// What the choice depends on, read from the system by the Windows back end.
struct WindowsFacts {
    bool installed = false;       // the installer's mark (kInstalledMark) lies beside karvun.exe
    bool folderWritable = false;  // a file can be made in the game's folder
    std::string appData;          // %APPDATA% (UTF-8, no trailing '\'); empty when unknown
};

// The installer's mark, an empty file beside karvun.exe.
inline constexpr const char* kInstalledMark = "karvun.installed";

struct WindowsPlaces {
    bool portable = false;
    std::string directory;     // the folder to make before the first save; empty in the portable form
    std::string rankingFile;   // "./Karvun.dat" in the portable form
    std::string settingsFile;  // "settings.ini" in the portable form
    std::string reason;        // one English line: where the scores are kept, and why
    std::string error;         // set when neither place can be used; nothing else is then set
};

WindowsPlaces ChooseWindowsPlaces(const WindowsFacts& facts);
