// Escape and Space in the loop: a fresh Escape quits, a held one does not, and an Escape first counted by
// the falling disc's own poll is missed; Space and Escape together start, save, and quit.
#include <gtest/gtest.h>

#include "tests/loop/play_rules.h"
#include "tests/support/sim_run.h"

namespace simtest {
namespace {

TEST(Keys, FreshEscapeInTheTitleEndsTheLoopInItsFrame) {
    SimDir dir;
    SimOptions options;
    options.frames = 500;
    options.keys = ScriptText({{30, {}}, {1, {kEscape}}});
    SimResult run;
    const auto frames = dir.RunFrames(options, &run);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(frames.size(), 31u);
    EXPECT_TRUE(run.end.present);
    EXPECT_EQ(run.end.frames, 31);
    EXPECT_EQ(run.end.state, kTitle);
}

TEST(Keys, EscapeFirstCountedByTheInnerPollIsMissedAndHeldEscapeNeverQuits) {
    SimDir dir;
    SimOptions options;
    options.frames = 400;
    // Space at 10; the disc's first falling frame (11) polls inside: Escape reads 2 at the loop's test.
    // Held on to frame 60 it never reads 1; released at 61, pressed again at 62 (fallCounter 51, no poll).
    options.keys = ScriptText({{10, {}}, {1, {kSpace}}, {50, {kEscape}}, {1, {}}, {5, {kEscape}}});
    SimResult run;
    const auto frames = dir.RunFrames(options, &run);
    ASSERT_GE(frames.size(), 62u);
    EXPECT_EQ(frames[11].state, kFalling);
    EXPECT_EQ(frames[11].fallCounter, 1);
    for (size_t f = 11; f <= 61; ++f)
        EXPECT_EQ(frames[f].state, kFalling) << f;
    EXPECT_NE(frames[61].fallCounter % 6, 0) << "frame 62 must not poll inside";
    EXPECT_EQ(frames.size(), 63u) << "the fresh press at frame 62 ends the loop";
    EXPECT_EQ(run.end.frames, 63);
    EXPECT_EQ(run.end.state, kFalling);
}

TEST(Keys, EscapeHeldFromTheTitleIntoAGameDoesNotQuit) {
    SimDir dir;
    SimOptions options;
    options.frames = 200;
    // Escape pressed on a frame where it reads 2 (the first falling frame), then held throughout.
    options.keys = ScriptText({{10, {}}, {1, {kSpace}}, {500, {kEscape}}});
    SimResult run;
    const auto frames = dir.RunFrames(options, &run);
    EXPECT_EQ(frames.size(), 200u);
    EXPECT_EQ(run.end.frames, 200);
}

TEST(Keys, SpaceAndEscapeTogetherInTheTitleStartSaveAndQuit) {
    // A finished game in the title, then Space and Escape in the same frame.
    SimDir probe;
    SimOptions options;
    options.frames = 1600;
    const std::vector<Hold> game = DropGame();
    options.keys = ScriptText(game);
    const auto played = probe.RunFrames(options);
    ASSERT_EQ(played.back().state, kTitle);
    const int32_t score = played.back().current;
    ASSERT_GT(score, 0);

    SimDir dir;
    dir.WriteBytes("Karvun.dat", RankingFileBytes(0, 0, 0));
    std::vector<Hold> holds = game;
    holds.push_back({48, {}});
    holds.push_back({1, {kSpace, kEscape}});  // frame 1599
    options.frames = 5000;
    options.keys = ScriptText(holds);
    SimResult run;
    const auto frames = dir.RunFrames(options, &run);
    ASSERT_EQ(frames.size(), 1600u);
    const Frame& last = frames.back();
    EXPECT_EQ(last.state, kFalling) << "the new game started before the loop ended";
    EXPECT_TRUE(IsFreshBoard(last));
    EXPECT_EQ(last.current, 0);
    // Saved once at the start of the new game; the save at the end inserts 0 and changes nothing.
    EXPECT_EQ(run.end.best[0], static_cast<uint32_t>(score));
    EXPECT_EQ(run.end.best[1], 0u);
    EXPECT_EQ(dir.Read("Karvun.dat"), RankingFileBytes(static_cast<uint32_t>(score), 0, 0));
}

TEST(Keys, FailingKeyboardReadsAreNotFatalAndKeysNeverCount) {
    SimDir dir;
    SimOptions options;
    options.frames = 300;
    options.failing = "ReadKeyboard";
    options.keys = ScriptText({{10, {}}, {1, {kSpace}}, {20, {kEscape}}, {200, {kSpace}}});
    SimResult run;
    const auto frames = dir.RunFrames(options, &run);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(frames.size(), 300u);
    for (const Frame& f : frames)
        EXPECT_EQ(f.state, kTitle) << f.frame;
    EXPECT_TRUE(run.end.present);
}

}  // namespace
}  // namespace simtest
