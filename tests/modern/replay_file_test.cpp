// Reading a recording to show it: the frames it holds, and a clear refusal, naming the file, of anything
// else.
#include "modern/replay_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

// Each test puts files into a scratch directory and hands their paths to LoadReplay, which returns
// the number of frames, or 0 with the reason in error. The good recording is then queried frame by
// frame; the refused ones are compared by their whole message.
class ReplayFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) { return scratch_.Write(name, text); }
    ScratchDir scratch_{"replay"};
    // Must stay declared after scratch_, since members are initialised in that order.
    std::string dir_ = scratch_.path();
};

TEST_F(ReplayFileTest, AGoodRecordingGivesItsFrameCountAndKeys) {
    // 120 idle frames, 3 with key 57 and 40 with two keys make 163.
    const std::string path = Write("good.keys", "# karvun recording\n120\n3 57\n40 203 208\n");
    formats::KeyScript script;
    std::string error;
    EXPECT_EQ(LoadReplay(path.c_str(), script, error), 163) << error;
    uint8_t state[256];
    // Frames count from 0: key 57 is held in 120 to 122, the pair in 123 to 162.
    script.StateAt(121, state);
    EXPECT_EQ(state[57], 0x80);
    script.StateAt(150, state);
    EXPECT_EQ(state[203], 0x80);
    EXPECT_EQ(state[208], 0x80);
}

TEST_F(ReplayFileTest, WhatCannotBeShownIsRefusedWithTheFilesName) {
    const std::string fifo = dir_ + "/fifo";
    // A plain open of a FIFO for reading waits for a writer, so a missing check would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = Write("huge.keys", "");
    // One byte past the limit, without writing the contents.
    std::filesystem::resize_file(huge, formats::kKeyScriptMaxBytes + 1);
    const std::string bad = Write("bad.keys", "10\n5 57 300\n");
    const std::string empty = Write("empty.keys", "# nothing\n\n");
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {dir_ + "/missing.keys",
         "cannot read the key script " + dir_ + "/missing.keys: No such file or directory"},
        {dir_, "the key script " + dir_ + " is not a regular file"},
        {fifo, "the key script " + fifo + " is not a regular file"},
        {huge, "the key script " + huge + " is larger than 16 MiB"},
        {bad, bad + ": line 2: a scan code must be a number from 0 to 255"},
        {empty, empty + ": the recording holds no frame"},
    };
    for (const Case& c : cases) {
        formats::KeyScript script;
        std::string error;
        EXPECT_EQ(LoadReplay(c.path.c_str(), script, error), 0) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
