// The choice between the portable form and the player's application data on Windows.
#include "programs/windows_places.h"

#include "modern/translation.h"

WindowsPlaces ChooseWindowsPlaces(const WindowsFacts& facts) {
    WindowsPlaces places;
    // An installed copy passes over the portable form even when its folder can be written.
    if (!facts.installed && facts.folderWritable) {
        places.portable = true;
        places.rankingFile = "./Karvun.dat";
        places.settingsFile = "settings.ini";
        places.reason = "the scores and settings are kept beside karvun.exe, whose folder can be written";
        return places;
    }
    // Tested only after the portable form, which needs no application data; an empty value would
    // turn the directory below into \Karvun, at the root of the current drive.
    if (facts.appData.empty()) {
        // TRANSLATORS: %s is %APPDATA%, the variable's name.
        places.error = modern::Formatted(
            facts.installed
                ? modern::Tr("no place for the scores: %s is unknown")
                : modern::Tr("no place for the scores: the game's folder cannot be written and %s is "
                             "unknown"),
            "%APPDATA%");
        return places;
    }
    // The folder is only named here, not made: D:\Data gives D:\Data\Karvun.
    places.directory = facts.appData + "\\Karvun";
    places.rankingFile = places.directory + "\\Karvun.dat";
    places.settingsFile = places.directory + "\\settings.ini";
    // A copy not installed gets this far only when its folder cannot be written, so two endings
    // cover every case.
    places.reason =
        std::string("the scores and settings are kept in ") + places.directory +
        (facts.installed ? ", as the game was installed" : ", as the game's folder cannot be written");
    return places;
}
