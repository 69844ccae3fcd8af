// The key script: the writer, the parser and the held keys frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/key_script.h"

namespace {

// Scripts are text lines of a frame count followed by the key codes held for that long, and these
// tests check them by what is held at a given frame. HeldAt turns the 256-byte state into an
// ascending list of codes, so the order and repeats of the keys in a line do not matter. The
// writer's output is also fed to the parser, which ties the two together.
std::vector<int> HeldAt(const formats::KeyScript& script, int64_t frame) {
    // Left uninitialised: StateAt has to fill all 256 bytes, the zeros included.
    uint8_t state[256];
    script.StateAt(frame, state);
    std::vector<int> held;
    for (int code = 0; code < 256; ++code) {
        if (state[code] == 0x80) held.push_back(code);
        // ADD_FAILURE records the fault and goes on; a fatal ASSERT could not be used in a
        // function that returns a value.
        if (state[code] != 0 && state[code] != 0x80) ADD_FAILURE() << "state byte " << int{state[code]};
    }
    return held;
}

TEST(KeyScriptWriter, WritesRunsThatReadBackFrameByFrame) {
    // Frames: none, none, Space, Space (listed twice), Right+Down in either order, then a flush in mid-run.
    const std::vector<std::vector<uint8_t>> frames = {{},         {},         {57},      {57, 57},
                                                      {205, 208}, {208, 205}, {208, 205}};
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    formats::KeyScriptWriter writer(out);
    for (size_t i = 0; i < frames.size(); ++i) {
        // For a frame without keys the count is 0 and data() may be null, so the pointer must not
        // be read then.
        writer.AddFrame(frames[i].data(), static_cast<int32_t>(frames[i].size()));
        // Flushing after frame 5 ends the run of Right+Down at two frames, so frame 6, with the
        // same keys, starts a line of its own: "2 205 208", then "1 205 208".
        if (i == 5) {
            ASSERT_TRUE(writer.Flush());
        }
    }
    ASSERT_TRUE(writer.Flush());
    // Going from writing to reading on one stream needs a flush or a reposition in between.
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;)
        text.push_back(static_cast<char>(c));
    std::fclose(out);
    EXPECT_EQ(text, "2\n2 57\n2 205 208\n1 205 208\n");

    formats::KeyScript script;
    std::string error;
    ASSERT_TRUE(formats::ParseKeyScript(text, script, error)) << error;
    for (size_t i = 0; i < frames.size(); ++i) {
        std::vector<int> expected(frames[i].begin(), frames[i].end());
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(HeldAt(script, static_cast<int64_t>(i)), expected) << "frame " << i;
    }
    // Frame 7 is the first past the end, where nothing is held.
    EXPECT_EQ(HeldAt(script, static_cast<int64_t>(frames.size())), std::vector<int>{});
}

TEST(KeyScript, HoldsEachLineForItsCountThenNothing) {
    formats::KeyScript script;
    std::string error;
    // The lines cover frames 0 to 119, 120, and 121 to 160; 120 + 1 + 40 = 161 is the first frame
    // past the end.
    ASSERT_TRUE(formats::ParseKeyScript("120\n1 57\n40 205 208\n", script, error)) << error;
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
    formats::KeyScript script;
    std::string error;
    // Only three lines count: 3 frames without keys, 2 with codes 57 and 1, and 1 with 0 and 255,
    // the two ends of the code range. The last has no newline and must still be read.
    const std::string text = "# wait, then Space\r\n\n   \n\t3\r\n  2   57\t1  \r\n# end\n1 0 255";
    ASSERT_TRUE(formats::ParseKeyScript(text, script, error)) << error;
    EXPECT_EQ(HeldAt(script, 2), std::vector<int>{});
    EXPECT_EQ(HeldAt(script, 3), (std::vector<int>{1, 57}));
    EXPECT_EQ(HeldAt(script, 4), (std::vector<int>{1, 57}));
    EXPECT_EQ(HeldAt(script, 5), (std::vector<int>{0, 255}));
    EXPECT_EQ(HeldAt(script, 6), std::vector<int>{});
}

TEST(KeyScript, EmptyScriptHoldsNothing) {
    formats::KeyScript script;
    std::string error;
    // No lines is a valid script of zero frames, not an error.
    ASSERT_TRUE(formats::ParseKeyScript("", script, error));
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
    for (const Case& c : cases) {
        formats::KeyScript script;
        std::string error;
        EXPECT_FALSE(formats::ParseKeyScript(c.text, script, error)) << c.text;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << "script: " << c.text << " error: " << error;
    }
}

}  // namespace
