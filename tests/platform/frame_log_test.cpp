// The frame log, written by the shared code after every frame shown: one rising time a line, from the first
// frame to the last; a frame skipped (a lost device) or failed has no line.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/sim_run.h"

namespace simtest {
namespace {

TEST(FrameLog, HoldsOneRisingTimePerFrameShownAndNothingWhenUnset) {
    const struct {
        const char* name;
        int64_t frames;
        const char* failing;
        const char* lost;
        bool logged;
        size_t lines;
        int status;
    } cases[] = {
        {"120 frames", 120, "", "", true, 120, 0},
        {"one frame", 1, "", "", true, 1, 0},
        {"frames 10 to 14 lost", 120, "", "10,5", true, 115, 0},
        {"the first present fails", 120, "Present", "", true, 0, 1},
        {"an atlas cannot load: no frame", 120, "LoadTexture", "", true, 0, 1},
        {"unset", 120, "", "", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimDir dir;
        SimOptions options;
        options.frames = c.frames;
        options.trace = false;
        options.failing = c.failing;
        options.lostPresents = c.lost;
        if (c.logged) options.environment = {"KARVUN_FRAME_LOG=" + dir.File("frames.log")};
        const SimResult run = dir.Run(options);
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        ASSERT_EQ(dir.Exists("frames.log"), c.logged);
        std::istringstream log(dir.Read("frames.log"));
        std::vector<uint64_t> times;
        for (std::string line; std::getline(log, line);)
            times.push_back(std::stoull(line));
        EXPECT_EQ(times.size(), c.lines);
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_LE(times[i - 1], times[i]) << "line " << i + 1;
    }
}

}  // namespace
}  // namespace simtest
