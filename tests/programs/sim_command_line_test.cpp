// The simulator's command line: a bad key script, a missing or irregular one, bad options.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/key_script.h"
#include "tests/support/sim_run.h"

namespace simtest {
namespace {

TEST(SimulatorCommandLine, BadScriptOrMissingFileEndsWithStatus2NamingTheFile) {
    SimDir dir;
    SimOptions bad;
    bad.keys = "10\n1 57 x\n";
    const SimResult badRun = dir.Run(bad);
    EXPECT_EQ(badRun.exitStatus, 2);
    EXPECT_NE(badRun.err.find("keys.txt"), std::string::npos) << badRun.err;
    EXPECT_NE(badRun.err.find("line 2"), std::string::npos) << badRun.err;
    EXPECT_FALSE(dir.Exists("Karvun.dat")) << "the game must not have started";

    SimOptions missing;
    missing.keys = "no-such-script.txt";
    missing.keysFromPath = true;
    const SimResult missingRun = dir.Run(missing);
    EXPECT_EQ(missingRun.exitStatus, 2);
    EXPECT_NE(missingRun.err.find("no-such-script.txt"), std::string::npos) << missingRun.err;
    EXPECT_FALSE(dir.Exists("Karvun.dat"));
}

// A key script must be a readable regular file (or standard input, "-") of at most 16 MiB: anything else
// ends the run at once with one line naming it and status 2, before the game starts.
TEST(SimulatorCommandLine, KeyScriptsThatAreNoRegularFileOrTooLargeEndWithStatus2) {
    SimDir dir;
    std::filesystem::create_directory(dir.File("a-directory"));
    ASSERT_EQ(mkfifo(dir.File("a-fifo").c_str(), 0600), 0);
    // One byte past the limit, of comment lines that alone would parse.
    dir.WriteBytes("too-large", "#" + std::string(headless::kKeyScriptMaxBytes - 1, ' ') + "\n#");
    struct Case {
        const char* keys;
        const char* input;  // standard input; null: the test's own
        const char* message;
    };
    const Case cases[] = {
        {"a-directory", nullptr, "karvun-sim: the key script a-directory is not a regular file\n"},
        {"a-fifo", nullptr, "karvun-sim: the key script a-fifo is not a regular file\n"},
        {"/dev/zero", nullptr, "karvun-sim: the key script /dev/zero is not a regular file\n"},
        {"too-large", nullptr, "karvun-sim: the key script too-large is larger than 16 MiB\n"},
        {"-", "/dev/zero", "karvun-sim: standard input is larger than 16 MiB\n"},
    };
    for (const Case& c : cases) {
        SimOptions options;
        options.keys = c.keys;
        options.keysFromPath = true;
        if (c.input != nullptr) options.stdinPath = c.input;
        const SimResult run = dir.Run(options);
        EXPECT_EQ(run.exitStatus, 2) << c.keys;
        EXPECT_EQ(run.err, c.message) << c.keys;
        EXPECT_FALSE(dir.Exists("Karvun.dat")) << c.keys << ": the game must not have started";
    }
}

// Run where the game's files are not (and, in a build tree, no installed data beside the executable): the
// game's own message, the line before it naming where it looked and --data, and no ranking file made; with
// --data naming a directory that holds them, the run plays as in the game's directory, the ranking file
// where it runs. An existing ranking file is written back as ever.
TEST(SimulatorCommandLine, RunAwayFromTheGameFilesSaysDataAndLeavesNothing) {
    SimDir game;
    SimDir elsewhere;
    std::filesystem::remove_all(elsewhere.File("Bild"));
    std::filesystem::remove_all(elsewhere.File("Ton"));
    SimOptions options;
    options.frames = 120;
    options.keys = ScriptText({{30, {}}, {1, {kSpace}}, {60, {kDown}}});
    const SimResult lost = elsewhere.Run(options);
    EXPECT_EQ(lost.exitStatus, 1);
    EXPECT_NE(lost.err.find("karvun-sim: the current directory holds no Bild/ and Ton/"), std::string::npos)
        << lost.err;
    EXPECT_NE(lost.err.find("name it with --data DIR\nError!!: Ton\\ball01.wav"), std::string::npos)
        << lost.err;
    EXPECT_FALSE(elsewhere.Exists("Karvun.dat")) << "a failed start made a ranking file";

    const SimResult inGame = game.Run(options);
    options.extraArgs = {"--data", game.path()};
    const SimResult withData = elsewhere.Run(options);
    EXPECT_EQ(withData.exitStatus, 0) << withData.err;
    EXPECT_EQ(withData.err, "");
    EXPECT_EQ(withData.end.frames, inGame.end.frames);
    EXPECT_EQ(elsewhere.Read("Karvun.dat"), game.Read("Karvun.dat"));

    // --data naming a directory without them: the same refusal, naming it; the existing file kept as it was.
    elsewhere.WriteBytes("Karvun.dat", RankingFileBytes(70, 50, 30));
    options.extraArgs = {"--data", elsewhere.path()};
    const SimResult wrongData = elsewhere.Run(options);
    EXPECT_EQ(wrongData.exitStatus, 1);
    EXPECT_NE(wrongData.err.find("looked for in " + elsewhere.path() + ", named by --data"),
              std::string::npos)
        << wrongData.err;
    EXPECT_EQ(elsewhere.Read("Karvun.dat"), RankingFileBytes(70, 50, 30));
}

// "-" reads the script from standard input; the run is the one the same script in a file gives.
TEST(SimulatorCommandLine, KeyScriptFromStandardInputPlaysAsFromAFile) {
    const std::string script = ScriptText({{30, {}}, {1, {kSpace}}, {60, {kDown}}});
    SimDir fromFile;
    SimOptions fileOptions;
    fileOptions.frames = 120;
    fileOptions.keys = script;
    const SimResult fileRun = fromFile.Run(fileOptions);
    SimDir fromInput;
    fromInput.WriteBytes("script-on-input", script);
    SimOptions inputOptions;
    inputOptions.frames = 120;
    inputOptions.keys = "-";
    inputOptions.keysFromPath = true;
    inputOptions.stdinPath = fromInput.File("script-on-input");
    SimResult inputRun;
    const std::vector<Frame> frames = fromInput.RunFrames(inputOptions, &inputRun);
    EXPECT_EQ(inputRun.exitStatus, 0) << inputRun.err;
    EXPECT_EQ(fromInput.Read(".stdout"), fromFile.Read(".stdout"));
    ASSERT_EQ(frames.size(), 120u);
    EXPECT_EQ(frames[31].state, kFalling) << "Space from standard input did not start a game";
}

TEST(SimulatorCommandLine, BadOptionsEndWithStatus2AndUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "0"}, {"--frames", "-5"}, {"--frames", "12x"}, {"--frames", ""},
        {"--bogus"},       {"--keys"},         {"trace"},
    };
    for (const auto& extra : cases) {
        SimDir dir;
        SimOptions options;
        options.trace = false;
        options.frames = 5;
        options.extraArgs = extra;
        const SimResult run = dir.Run(options);
        std::string shown;
        for (const std::string& a : extra)
            shown += a + " ";
        EXPECT_EQ(run.exitStatus, 2) << shown;
        EXPECT_NE(run.err.find("usage: karvun-sim"), std::string::npos) << shown << run.err;
        EXPECT_FALSE(dir.Exists("Karvun.dat")) << shown;
    }
    // A lone trailing --frames has no number.
    SimDir dir;
    SimOptions options;
    options.trace = false;
    options.frames = 5;
    options.extraArgs = {"--frames"};
    EXPECT_EQ(dir.Run(options).exitStatus, 2);
}

}  // namespace
}  // namespace simtest
