// The choice between the portable form and the player's application data on Windows.
#include "programs/windows_places.h"

WindowsPlaces ChooseWindowsPlaces(const WindowsFacts& facts) {
    WindowsPlaces places;
    if (!facts.installed && facts.folderWritable) {
        places.portable = true;
        places.rankingFile = "./Karvun.dat";
        places.settingsFile = "settings.ini";
        places.reason = "the scores and settings are kept beside karvun.exe, whose folder can be written";
        return places;
    }
    if (facts.appData.empty()) {
        places.error = facts.installed ? "no place for the scores: %APPDATA% is unknown"
                                       : "no place for the scores: the game's folder cannot be written and "
                                         "%APPDATA% is unknown";
        return places;
    }
    places.directory = facts.appData + "\\Karvun";
    places.rankingFile = places.directory + "\\Karvun.dat";
    places.settingsFile = places.directory + "\\settings.ini";
    places.reason =
        std::string("the scores and settings are kept in ") + places.directory +
        (facts.installed ? ", as the game was installed" : ", as the game's folder cannot be written");
    return places;
}
