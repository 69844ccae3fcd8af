// The simulator's key script: the parser, the held keys frame by frame, and the command line's refusals.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/key_script.h"
#include "tests/loop/sim_run.h"

namespace looptest {
namespace {

// Asks StateAt for the whole key table at one frame and returns the codes whose byte is 0x80, the
// value for a held key. The codes come out ascending and once each, so the lists compared with it
// must be sorted and free of duplicates. A byte that is neither 0 nor 0x80 fails the running test
// without stopping it.
std::vector<int> HeldAt(const headless::KeyScript& script, int64_t frame) {
    // The table is not cleared first, so StateAt has to write all 256 bytes, zeros included.
    uint8_t state[256];
    script.StateAt(frame, state);
    std::vector<int> held;
    for (int code = 0; code < 256; ++code) {
        if (state[code] == 0x80) held.push_back(code);
        if (state[code] != 0 && state[code] != 0x80) ADD_FAILURE() << "state byte " << int{state[code]};
    }
    return held;
}

// A round trip: the writer's text is checked byte for byte, then parsed again and compared with
// the input frame by frame.
TEST(KeyScriptWriter, WritesRunsThatReadBackFrameByFrame) {
    // Frames: none, none, Space, Space (listed twice), Right+Down in either order, then a flush in mid-run.
    const std::vector<std::vector<uint8_t>> frames = {{},         {},         {57},      {57, 57},
                                                      {205, 208}, {208, 205}, {208, 205}};
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    headless::KeyScriptWriter writer(out);
    for (size_t i = 0; i < frames.size(); ++i) {
        writer.AddFrame(frames[i].data(), static_cast<int32_t>(frames[i].size()));
        // Frames 4, 5 and 6 hold the same two keys, but the flush after frame 5 closes their run.
        // Frames 4 and 5 become "2 205 208", and frame 6 gets its own line, "1 205 208".
        if (i == 5) {
            ASSERT_TRUE(writer.Flush());
        }
    }
    ASSERT_TRUE(writer.Flush());
    // The stream was last written to, and C requires a reposition before it may be read.
    std::rewind(out);
    std::string text;
    // c is an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(out)) != EOF;)
        text.push_back(static_cast<char>(c));
    std::fclose(out);
    EXPECT_EQ(text, "2\n2 57\n2 205 208\n1 205 208\n");

    headless::KeyScript script;
    std::string error;
    ASSERT_TRUE(headless::ParseKeyScript(text, script, error)) << error;
    for (size_t i = 0; i < frames.size(); ++i) {
        // The input is brought into HeldAt's form: {57, 57} becomes {57} and {208, 205} becomes
        // {205, 208}.
        std::vector<int> expected(frames[i].begin(), frames[i].end());
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(HeldAt(script, static_cast<int64_t>(i)), expected) << "frame " << i;
    }
    // The script covers frames 0 to 6, so frame 7 is the first one past its end.
    EXPECT_EQ(HeldAt(script, static_cast<int64_t>(frames.size())), std::vector<int>{});
}

// The counts add up: 120 frames without keys are 0 to 119, one frame of 57 is 120, and 40 frames
// of 205 and 208 are 121 to 160. The checks sit on both sides of each boundary, where an error of
// one frame would show.
TEST(KeyScript, HoldsEachLineForItsCountThenNothing) {
    headless::KeyScript script;
    std::string error;
    ASSERT_TRUE(headless::ParseKeyScript("120\n1 57\n40 205 208\n", script, error)) << error;
    EXPECT_EQ(HeldAt(script, 0), std::vector<int>{});
    EXPECT_EQ(HeldAt(script, 119), std::vector<int>{});
    EXPECT_EQ(HeldAt(script, 120), std::vector<int>{57});
    EXPECT_EQ(HeldAt(script, 121), (std::vector<int>{205, 208}));
    EXPECT_EQ(HeldAt(script, 160), (std::vector<int>{205, 208}));
    EXPECT_EQ(HeldAt(script, 161), std::vector<int>{});
    EXPECT_EQ(HeldAt(script, 1000000), std::vector<int>{});
    // Asked out of order, as a second reader would.
    EXPECT_EQ(HeldAt(script, 120), std::vector<int>{57});
    EXPECT_EQ(HeldAt(script, 5), std::vector<int>{});
    EXPECT_EQ(HeldAt(script, 130), (std::vector<int>{205, 208}));
}

TEST(KeyScript, BlankCommentAndSpacedLinesAreAccepted) {
    headless::KeyScript script;
    std::string error;
    // Only three of these lines take up frames: the 3 covers frames 0 to 2, "2 57 1" covers 3 and
    // 4, and "1 0 255" covers 5. The last has no newline and uses both ends of the code range.
    const std::string text = "# wait, then Space\r\n\n   \n\t3\r\n  2   57\t1  \r\n# end\n1 0 255";
    ASSERT_TRUE(headless::ParseKeyScript(text, script, error)) << error;
    EXPECT_EQ(HeldAt(script, 2), std::vector<int>{});
    EXPECT_EQ(HeldAt(script, 3), (std::vector<int>{1, 57}));
    EXPECT_EQ(HeldAt(script, 4), (std::vector<int>{1, 57}));
    EXPECT_EQ(HeldAt(script, 5), (std::vector<int>{0, 255}));
    EXPECT_EQ(HeldAt(script, 6), std::vector<int>{});
}

TEST(KeyScript, EmptyScriptHoldsNothing) {
    headless::KeyScript script;
    std::string error;
    ASSERT_TRUE(headless::ParseKeyScript("", script, error));
    EXPECT_EQ(HeldAt(script, 0), std::vector<int>{});
}

TEST(KeyScript, BadLinesAreRefusedNamingTheLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"0 57\n", "line 1:"},            // a count must be 1 or more
        {"10\n-1 57\n", "line 2:"},       // negative count
        {"10\n\n# x\nabc\n", "line 4:"},  // not a number
        {"5 256\n", "line 1:"},           // code out of range
        {"5 57x\n", "line 1:"},           // trailing junk on a code
        {"5x 57\n", "line 1:"},           // trailing junk on the count
        {"5 -3\n", "line 1:"},            // negative code
        {"1\n2\n3 1 2 3 1000\n", "line 3:"},
        {"99999999999999999999 1\n", "line 1:"},  // overflow
    };
    // Each case starts with a new script and an empty error, so a message left by one case cannot
    // satisfy the next.
    for (const Case& c : cases) {
        headless::KeyScript script;
        std::string error;
        EXPECT_FALSE(headless::ParseKeyScript(c.text, script, error)) << c.text;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << "script: " << c.text << " error: " << error;
    }
}

TEST(SimulatorCommandLine, BadScriptOrMissingFileEndsWithStatus2NamingTheFile) {
    SimDir dir;
    SimOptions bad;
    bad.keys = "10\n1 57 x\n";
    const SimResult badRun = dir.Run(bad);
    EXPECT_EQ(badRun.exitStatus, 2);
    EXPECT_NE(badRun.err.find("keys.txt"), std::string::npos) << badRun.err;
    EXPECT_NE(badRun.err.find("line 2"), std::string::npos) << badRun.err;
    // A run that gets going creates this file when there is none, so its absence shows that the
    // script was refused first.
    EXPECT_FALSE(dir.Exists("Karvun.dat")) << "the game must not have started";

    SimOptions missing;
    missing.keys = "no-such-script.txt";
    // With this set, keys is the path of a script and not its text.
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
    // Nothing ever opens the pipe for writing, so a simulator that simply opened it to read would
    // block and hang the test.
    ASSERT_EQ(mkfifo(dir.File("a-fifo").c_str(), 0600), 0);
    // One byte past the limit, of comment lines that alone would parse.
    dir.WriteBytes("too-large", "#" + std::string(headless::kKeyScriptMaxBytes - 1, ' ') + "\n#");
    struct Case {
        const char* keys;
        const char* input;  // standard input; null: the test's own
        const char* message;
    };
    // /dev/zero never ends. Given as a path it is refused for its kind; on standard input it is
    // refused for its size, so reading has to stop by itself once past the limit.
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
        // The whole of stderr is compared, so a second line of output would fail the case as well.
        EXPECT_EQ(run.err, c.message) << c.keys;
        EXPECT_FALSE(dir.Exists("Karvun.dat")) << c.keys << ": the game must not have started";
    }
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
    // The complete output of both runs is compared, so a key arriving one frame early or late
    // would show up if it changed any traced value.
    EXPECT_EQ(fromInput.Read(".stdout"), fromFile.Read(".stdout"));
    ASSERT_EQ(frames.size(), 120u);
    // Frames 0 to 29 hold nothing and Space is down in frame 30, so frame 31 must already have a
    // disc falling.
    EXPECT_EQ(frames[31].state, kFalling) << "Space from standard input did not start a game";
}

TEST(SimulatorCommandLine, BadOptionsEndWithStatus2AndUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "0"}, {"--frames", "-5"}, {"--frames", "12x"}, {"--frames", ""},
        {"--bogus"},       {"--keys"},         {"trace"},
    };
    for (const auto& extra : cases) {
        // Each case gets its own directory, so a ranking file made by one wrongly accepted command
        // line cannot fail the cases after it.
        SimDir dir;
        SimOptions options;
        options.trace = false;
        options.frames = 5;
        options.extraArgs = extra;
        const SimResult run = dir.Run(options);
        // The arguments are joined only to label a failure.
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
}  // namespace looptest
