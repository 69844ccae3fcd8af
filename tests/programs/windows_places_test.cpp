// Where karvun.exe keeps its scores: beside itself when it may, else in %APPDATA%\Karvun.
#include <gtest/gtest.h>

#include "programs/windows_places.h"

namespace {

// Gives ChooseWindowsPlaces hand-made facts and compares the paths, flag and texts it returns.
// WindowsFacts is filled by position: installed, folder writable, application data path. The tests
// cover the choice between the two places, the error when neither can be used, and the wording of
// the reason.
TEST(WindowsPlaces, TheFolderIfWritableAndNotInstalledElseAppData) {
    struct Case {
        WindowsFacts facts;
        bool portable;
        const char* ranking;
        const char* settings;
        const char* directory;
    };
    const std::string appData = "C:\\Users\\Ann\\AppData\\Roaming";
    // The second row shows that a missing application data path does no harm while the folder is
    // usable; the last, that being installed outweighs a writable folder.
    const Case cases[] = {
        {{false, true, appData}, true, "./Karvun.dat", "settings.ini", ""},
        {{false, true, ""}, true, "./Karvun.dat", "settings.ini", ""},
        {{false, false, appData},
         false,
         "C:\\Users\\Ann\\AppData\\Roaming\\Karvun\\Karvun.dat",
         "C:\\Users\\Ann\\AppData\\Roaming\\Karvun\\settings.ini",
         "C:\\Users\\Ann\\AppData\\Roaming\\Karvun"},
        {{true, true, appData},
         false,
         "C:\\Users\\Ann\\AppData\\Roaming\\Karvun\\Karvun.dat",
         "C:\\Users\\Ann\\AppData\\Roaming\\Karvun\\settings.ini",
         "C:\\Users\\Ann\\AppData\\Roaming\\Karvun"},
    };
    for (const Case& c : cases) {
        const WindowsPlaces places = ChooseWindowsPlaces(c.facts);
        // The rows share the same EXPECT lines, so the trace tells which case failed.
        SCOPED_TRACE(places.reason);
        EXPECT_TRUE(places.error.empty());
        EXPECT_EQ(places.portable, c.portable);
        EXPECT_EQ(places.rankingFile, c.ranking);
        EXPECT_EQ(places.settingsFile, c.settings);
        EXPECT_EQ(places.directory, c.directory);
    }
}

TEST(WindowsPlaces, NoPlaceAtAllIsAnError) {
    // The writable folder in the second set does not help, since an installed game may not use it.
    for (const WindowsFacts& facts : {WindowsFacts{false, false, ""}, WindowsFacts{true, true, ""}}) {
        const WindowsPlaces places = ChooseWindowsPlaces(facts);
        EXPECT_FALSE(places.error.empty());
        EXPECT_TRUE(places.rankingFile.empty());
    }
}

TEST(WindowsPlaces, TheReasonSaysWhereAndWhy) {
    EXPECT_NE(ChooseWindowsPlaces({false, false, "D:\\R"})
                  .reason.find("D:\\R\\Karvun, as the game's folder cannot"),
              std::string::npos);
    EXPECT_NE(ChooseWindowsPlaces({true, true, "D:\\R"}).reason.find("installed"), std::string::npos);
    EXPECT_NE(ChooseWindowsPlaces({false, true, "D:\\R"}).reason.find("beside karvun.exe"),
              std::string::npos);
}

}  // namespace
