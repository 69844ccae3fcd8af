// A picture that cannot be shown for a while (a lost device): the frames are skipped, the game goes on
// exactly as it would have, and the picture is shown again afterwards; a device gone for good stays fatal.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/sim_run.h"

namespace simtest {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A game in play across the lost stretch: started, steered and dropped.
SimOptions GameInPlay() {
    SimOptions options;
    options.frames = 1500;
    options.keys = ScriptText({{5, {kSpace}},
                               {60, {}},
                               {40, {kLeft, kDown}},
                               {80, {kDown}},
                               {30, {kRight}},
                               {200, {kDown}},
                               {100, {kLeft}},
                               {400, {kDown}}});
    return options;
}

TEST(LostPicture, SkippedFramesLeaveTheGameAsItWouldHaveBeen) {
    SimDir dir;
    const SimResult plain = dir.Run(GameInPlay());
    ASSERT_EQ(plain.exitStatus, 0) << plain.err;
    const std::string plainTrace = ReadFile(plain.stdoutPath);

    struct Case {
        const char* lost;
        const char* counts;
    };
    for (const Case c :
         {Case{"200,300", "1500 presents, 1200 shown"}, Case{"0,1", "1500 presents, 1499 shown"},
          Case{"1499,10", "1500 presents, 1499 shown"}}) {
        SCOPED_TRACE(c.lost);
        SimDir lostDir;
        SimOptions options = GameInPlay();
        options.lostPresents = c.lost;
        const SimResult lost = lostDir.Run(options);
        EXPECT_EQ(lost.exitStatus, 0) << lost.err;
        EXPECT_EQ(lost.err, std::string("karvun-sim: ") + c.counts + "\n");
        // Every frame's state, score, board and random draws, and the end line, as without the loss.
        EXPECT_EQ(ReadFile(lost.stdoutPath), plainTrace);
        EXPECT_EQ(lostDir.Read("Karvun.dat"), dir.Read("Karvun.dat"));
    }
    const EndLine end = ReadTrace(plain.stdoutPath, [](const Frame&) {});
    EXPECT_GT(end.landings, 3) << "the script must land discs across the lost stretch";
}

TEST(LostPicture, ADeviceThatFailsForGoodStaysFatal) {
    SimDir dir;
    SimOptions options = GameInPlay();
    options.failing = "Present";
    options.lostPresents = "0,5";
    const SimResult run = dir.Run(options);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "Error!!: g_pd3dDevice->Present\n");
}

}  // namespace
}  // namespace simtest
