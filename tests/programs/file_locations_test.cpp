// Where karvun reads its files and keeps the ranking file, for each kind of start.
#include "programs/file_locations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

// Joined to the executable's directory, not to the current one: /usr/games/karvun gives
// /usr/games/../share/games/karvun, which the table expects with the \"..\" folded away, as
// /usr/share/games/karvun.
constexpr const char* kFromExe = "../share/games/karvun";

struct Case {
    const char* what;
    // Null when the command line has no --data.
    const char* dataOption;
    // Filled in the order: whether the current directory holds the game, the executable's path,
    // XDG_DATA_HOME, HOME.
    Environment environment;
    bool portable;
    const char* dataDir;
    // Null marks a start that must be refused; portable and dataDir are still compared then, as
    // false and empty.
    const char* rankingFile;
    // An empty text is found in any string, so such a row leaves the reason's wording unchecked.
    const char* reasonPart;  // a part of the reason line, or of the error when rankingFile is null
};

// The rows fix an order of choice. --data wins even where the current directory holds the game,
// and makes the start not portable. Without it, a portable start ignores both home variables.
// Otherwise the ranking file goes under an absolute XDG_DATA_HOME, or else under .local/share of
// an absolute HOME. Naming the data does not lift the need for a home, as the relative HOME row
// shows.
const Case kCases[] = {
    {"portable form",
     nullptr,
     {true, "/usr/games/karvun", "/x", "/home/p"},
     true,
     "",
     "./Karvun.dat",
     "current directory, which holds Bild/ and Ton/"},
    {"installed, XDG_DATA_HOME",
     nullptr,
     {false, "/usr/games/karvun", "/x/data", "/home/p"},
     false,
     "/usr/share/games/karvun",
     "/x/data/karvun/Karvun.dat",
     "looked for in /usr/share/games/karvun, the installed data of /usr/games/karvun, as the current "
     "directory "
     "holds no Bild/ and Ton/"},
    {"installed, HOME",
     nullptr,
     {false, "/usr/games/karvun", "", "/home/p"},
     false,
     "/usr/share/games/karvun",
     "/home/p/.local/share/karvun/Karvun.dat",
     "/usr/share/games/karvun"},
    {"relocated tree",
     nullptr,
     {false, "/tmp/t/usr/games/karvun", "", "/home/p/"},
     false,
     "/tmp/t/usr/share/games/karvun",
     "/home/p/.local/share/karvun/Karvun.dat",
     "of /tmp/t/usr/games/karvun"},
    {"relative XDG_DATA_HOME is ignored",
     nullptr,
     {false, "/usr/games/karvun", "rel", "/home/p"},
     false,
     "/usr/share/games/karvun",
     "/home/p/.local/share/karvun/Karvun.dat",
     ""},
    {"trailing slashes",
     nullptr,
     {false, "/usr/games/karvun", "/x//", "/home/p"},
     false,
     "/usr/share/games/karvun",
     "/x/karvun/Karvun.dat",
     ""},
    {"--data in a portable directory",
     "/d",
     {true, "/usr/games/karvun", "", "/home/p"},
     false,
     "/d",
     "/home/p/.local/share/karvun/Karvun.dat",
     "looked for in /d, named by --data"},
    {"--data relative",
     "assets",
     {false, "/usr/games/karvun", "/x", "/home/p"},
     false,
     "assets",
     "/x/karvun/Karvun.dat",
     "in assets, named by --data"},
    {"no /proc",
     nullptr,
     {false, "", "/x", "/home/p"},
     false,
     ".",
     "/x/karvun/Karvun.dat",
     "executable's own directory is unknown"},
    {"no home at all",
     nullptr,
     {false, "/usr/games/karvun", "", ""},
     false,
     "",
     nullptr,
     "neither XDG_DATA_HOME nor HOME"},
    {"relative HOME",
     "/d",
     {false, "/usr/games/karvun", "", "home"},
     false,
     "",
     nullptr,
     "neither XDG_DATA_HOME nor HOME"},
    {"portable needs no home", nullptr, {true, "", "", ""}, true, "", "./Karvun.dat", ""},
};

TEST(FileLocations, EachKindOfStart) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const FileLocations where = ChooseFileLocations(c.dataOption, c.environment, kFromExe);
        EXPECT_EQ(where.portable, c.portable);
        EXPECT_EQ(where.dataDir, c.dataDir);
        if (c.rankingFile == nullptr) {
            // A refused start gives its explanation in error and leaves the ranking path empty;
            // the checks below are for accepted starts only.
            EXPECT_NE(where.error.find(c.reasonPart), std::string::npos) << where.error;
            EXPECT_EQ(where.rankingFile, "");
            continue;
        }
        EXPECT_EQ(where.error, "");
        EXPECT_EQ(where.rankingFile, c.rankingFile);
        if (!c.portable) {
            // The directory is given apart from the file and without a closing slash, as in
            // /x/data/karvun for /x/data/karvun/Karvun.dat.
            EXPECT_EQ(where.rankingDir + "/Karvun.dat", where.rankingFile);
        }
        EXPECT_NE(where.reason.find(c.reasonPart), std::string::npos) << where.reason;
        EXPECT_EQ(where.reason.find('\n'), std::string::npos) << "one line";
    }
}

// Builds the directory up step by step and reads the environment after each: empty, Bild alone,
// Ton as a plain file, then both as directories.
TEST(FileLocations, ReadEnvironmentSeesBildAndTonOnlyAsDirectoriesAndFindsItsExecutable) {
    const ScratchDir dir("locations");
    const std::filesystem::path before = std::filesystem::current_path();
    // The current directory belongs to the whole process, so the answers are kept in locals and
    // checked only after it is put back.
    std::filesystem::current_path(dir.path());
    const bool none = ReadEnvironment().currentHoldsGame;
    mkdir("Bild", 0755);
    const bool onlyBild = ReadEnvironment().currentHoldsGame;
    {
        FILE* f = std::fopen("Ton", "w");
        std::fclose(f);
    }
    const bool tonIsFile = ReadEnvironment().currentHoldsGame;
    // mkdir fails while a file holds the name, so the file has to go first.
    std::filesystem::remove("Ton");
    mkdir("Ton", 0755);
    const Environment both = ReadEnvironment();
    std::filesystem::current_path(before);
    EXPECT_FALSE(none);
    EXPECT_FALSE(onlyBild);
    EXPECT_FALSE(tonIsFile);
    EXPECT_TRUE(both.currentHoldsGame);
    // The running executable is the test program itself, so this name must follow the test
    // binary's if that changes.
    EXPECT_EQ(std::filesystem::path(both.executable).filename(), "programs_tests");
    EXPECT_EQ(both.executable[0], '/');
}

TEST(FileLocations, MakeDirectoriesMakesEachMissingLevelPrivate) {
    const ScratchDir dir("locations");
    std::string error;
    // Neither share nor karvun exists yet, so one call has two levels to make.
    const std::string deep = dir.path() + "/share/karvun";
    ASSERT_TRUE(MakeDirectories(deep, error)) << error;
    for (const std::string& level : {dir.path() + "/share", deep}) {
        struct stat info;
        ASSERT_EQ(stat(level.c_str(), &info), 0) << level;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mode is checked on the intermediate level too, not just the last. 0700 grants
        // nothing to group or others, so a usual umask such as 022 does not alter it.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << level;
    }
    // Again: nothing to do, and no error.
    EXPECT_TRUE(MakeDirectories(deep, error)) << error;
    // A file in the way.
    FILE* f = std::fopen((dir.path() + "/file").c_str(), "w");
    std::fclose(f);
    // Here the file stands where a parent directory is needed; the next call names the file
    // itself, which must not pass for a directory already made.
    EXPECT_FALSE(MakeDirectories(dir.path() + "/file/karvun", error));
    EXPECT_NE(error.find(dir.path() + "/file"), std::string::npos) << error;
    EXPECT_FALSE(MakeDirectories(dir.path() + "/file", error));
    EXPECT_NE(error.find("not a directory"), std::string::npos) << error;
}

}  // namespace
