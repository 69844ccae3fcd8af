// Play through the loop: the falling disc's timing, the flip and settling phases, the score transfer,
// the end of a game and the ranking saves that go with it.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/loop/play_rules.h"
#include "tests/support/sim_run.h"

namespace simtest {
namespace {

// Runs whole games in the simulator from key scripts and checks the traced frames. Some tests hand
// each pair of neighbouring frames to CheckStep for the general rules; the others pin exact frame
// numbers, phase lengths and the ranking file. A frame's position in the returned vector serves as
// its frame number, so the hold lengths in a script give the indexes used in the checks. This drop
// game is the shared script: Space falls on frame 150 and Down is held from 151.
const std::vector<Hold> kDropGame = DropGame();

// The script must be the one the simulator ran, as the expected moves are derived from its keys.
// The limit of 20 counts problems over all frames, because one early fault tends to repeat in
// those that follow.
void ExpectRulesHold(const std::vector<Frame>& frames, const std::string& script) {
    const HeldKeys keys(script);
    int reported = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        for (const std::string& problem : CheckStep(frames[i - 1], frames[i], keys)) {
            ADD_FAILURE() << problem;
            if (++reported == 20) return;  // the first faults tell the story
        }
    }
}

int64_t FirstFrame(const std::vector<Frame>& frames, int64_t from, bool (*test)(const Frame&)) {
    // A negative start is raised to 0 before the conversion to an unsigned index, where it would
    // become a huge number.
    for (size_t i = static_cast<size_t>(std::max<int64_t>(from, 0)); i < frames.size(); ++i)
        if (test(frames[i])) return static_cast<int64_t>(i);
    return -1;
}

TEST(Play, RulesHoldFrameByFrameInRandomGames) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SimDir dir;
        SimOptions options;
        options.frames = 25000;
        // Runs average about 20 frames, so 1500 of them give roughly 30000 frames of keys, more
        // than the 25000 simulated.
        options.keys = RandomScript(seed, 1500);
        SimResult run;
        const auto frames = dir.RunFrames(options, &run);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        ASSERT_EQ(frames.size(), 25000u);
        ExpectRulesHold(frames, options.keys);
        // The scripts really play: several games with landings, clears and restarts.
        int games = 0;
        for (size_t i = 1; i < frames.size(); ++i)
            games +=
                frames[i].state == kFalling && IsFreshBoard(frames[i]) && frames[i - 1].state != kFalling;
        EXPECT_GE(games, 2);
        // The counter is not reset by a restart, so this is the total over all games of the run.
        EXPECT_GE(frames.back().landingCounter, 100);
    }
}

TEST(Play, RulesHoldInTheDropGame) {
    SimDir dir;
    SimOptions options;
    options.frames = 1600;
    options.keys = ScriptText(kDropGame);
    const auto frames = dir.RunFrames(options);
    ASSERT_EQ(frames.size(), 1600u);
    ExpectRulesHold(frames, options.keys);
}

TEST(Play, ADiscLeftAloneFirstDescendsInIts121stFrame) {
    SimDir dir;
    SimOptions options;
    options.frames = 400;
    // Space falls on frame 10, which starts the game with fallCounter 0. The first descent is then
    // due at 10 + 121 = 131 and the second at 10 + 242 = 252.
    options.keys = ScriptText({{10, {}}, {1, {kSpace}}});
    const auto frames = dir.RunFrames(options);
    ASSERT_EQ(frames[10].state, kFalling);
    ASSERT_EQ(frames[10].fallCounter, 0);
    // Falling frames 1 to 120 (frames 11 to 130) leave the disc in row 0; the 121st takes it to row 1.
    for (int64_t f = 11; f <= 130; ++f) {
        EXPECT_EQ(frames[static_cast<size_t>(f)].row, 0) << f;
        EXPECT_EQ(frames[static_cast<size_t>(f)].fallCounter, f - 10) << f;
    }
    EXPECT_EQ(frames[131].row, 1);
    EXPECT_EQ(frames[131].fallCounter, 0);
    EXPECT_EQ(frames[252].row, 2);  // and every 121 frames after that
    EXPECT_EQ(frames[251].row, 1);
}

TEST(Play, DownHeldLandsInTheFirstFrameWhoseCellBelowIsOccupied) {
    SimDir dir;
    SimOptions options;
    options.frames = 300;
    options.keys = ScriptText(kDropGame);
    const auto frames = dir.RunFrames(options);
    // Rows 9 to 12 are full: rows 1 to 8 in frames 151 to 158, the landing in frame 159.
    for (int64_t f = 151; f <= 158; ++f) {
        EXPECT_EQ(frames[static_cast<size_t>(f)].state, kFalling) << f;
        EXPECT_EQ(frames[static_cast<size_t>(f)].row, f - 150) << f;
    }
    const Frame& landed = frames[159];
    EXPECT_EQ(landed.state, kFlipping);
    EXPECT_EQ(landed.Kind(4, 8), 1);
    EXPECT_EQ(landed.Face(4, 8), 4 * frames[158].piece);
}

TEST(Play, FlipPhaseEndsOnThe10thOr50thFrameAndSettlingRunsOnTwentyFrameSteps) {
    SimDir dir;
    SimOptions options;
    options.frames = 1600;
    options.keys = ScriptText(kDropGame);
    const auto frames = dir.RunFrames(options);
    int quiet = 0;
    int turning = 0;
    // The margin of 60 frames leaves room for the longest flip phase, 50 frames, after a landing
    // near the end of the run.
    for (size_t l = 1; l + 60 < frames.size(); ++l) {
        if (!(frames[l - 1].state == kFalling && frames[l].state == kFlipping)) continue;
        bool captured = false;
        for (int c = 0; c < 8; ++c)
            for (int r = 1; r < 13; ++r)
                captured =
                    captured || (frames[l].Occupied(c, r) && frames[l].Face(c, r) != frames[l].Target(c, r));
        // A step comes every 10 frames and the first one that changes nothing ends the phase.
        // Without captures that is the first step; with them, four steps turn discs and the fifth,
        // on frame 50, is quiet.
        const size_t flipFrames = captured ? 50 : 10;
        (captured ? turning : quiet) += 1;
        for (size_t k = 1; k < flipFrames; ++k)
            EXPECT_EQ(frames[l + k].state, kFlipping) << "landing at " << l << ", flip frame " << k;
        // Must stop the test on failure, because the settling measurements below count from this
        // frame.
        ASSERT_EQ(frames[l + flipFrames].state, kSettling) << "landing at " << l;
        // Gravity works on the 20th settling frame and every 20th after; settling ends on one of them.
        const size_t begin = l + flipFrames;
        size_t end = begin + 1;
        while (end < frames.size() && frames[end].state == kSettling)
            ++end;
        ASSERT_LT(end, frames.size());
        EXPECT_EQ((end - begin) % 20, 0u) << "settling from frame " << begin << " to " << end;
        // The frame at end is left out, as it already belongs to the next state and may have
        // changed the board.
        for (size_t f = begin + 1; f < end; ++f)
            if ((f - begin) % 20 != 0) {
                EXPECT_EQ(frames[f].board, frames[f - 1].board) << "frame " << f;
            }
    }
    // Without these two counts the test would pass even if the loop met no landing of one kind.
    EXPECT_GE(quiet, 1);
    EXPECT_GE(turning, 1);
}

TEST(Play, GameEndsWhenTheEntryCellIsOccupiedAndTheTitleKeepsTheBoard) {
    SimDir dir;
    SimOptions options;
    options.frames = 1700;
    options.sprites = false;
    options.keys = ScriptText(kDropGame);
    SimResult run;
    const auto frames = dir.RunFrames(options, &run);
    // The search starts at 151 because the frames before Space are title frames too.
    const int64_t over = FirstFrame(frames, 151, [](const Frame& f) { return f.state == kTitle; });
    ASSERT_GT(over, 151);
    const Frame& last = frames[static_cast<size_t>(over)];
    EXPECT_EQ(frames[static_cast<size_t>(over - 1)].state, kSettling);
    EXPECT_TRUE(last.Occupied(4, 0));
    EXPECT_GT(last.current, 0) << "the drop game scores";
    for (size_t f = static_cast<size_t>(over) + 1; f < frames.size(); ++f) {
        EXPECT_EQ(frames[f].state, kTitle);
        EXPECT_EQ(frames[f].board, last.board) << f;
        EXPECT_EQ(frames[f].current, last.current) << f;
        // The run begins without a ranking file, so a best score other than 0 here would mean the
        // game was saved too early.
        EXPECT_EQ(frames[f].best[0], 0u) << "saved before the next Space or the end" << f;
    }
    // The final save at shutdown keeps the score.
    EXPECT_EQ(run.end.state, kTitle);
    EXPECT_EQ(run.end.best[0], static_cast<uint32_t>(last.current));
    // The title never got another Space, so this score reaches the file through the save at
    // shutdown.
    EXPECT_EQ(dir.Read("Karvun.dat"), RankingFileBytes(static_cast<uint32_t>(last.current), 0, 0));
}

TEST(Play, NextSpaceSavesTheLastGameAndStartsAfresh) {
    SimDir dir;
    dir.WriteBytes("Karvun.dat", RankingFileBytes(5, 3, 1));
    SimOptions options;
    options.frames = 1602;
    std::vector<Hold> holds = kDropGame;
    // 150 + 1 + 1400 = 1551 frames are already scripted; 48 idle ones put the next Space on frame
    // 1599.
    holds.push_back({48, {}});
    holds.push_back({1, {kSpace}});  // frame 1599, long after the game ended
    options.keys = ScriptText(holds);
    const auto frames = dir.RunFrames(options);
    const Frame& before = frames[1598];
    const Frame& start = frames[1599];
    ASSERT_EQ(before.state, kTitle);
    // The score has to beat the stored 5, or it would not take first place and push out the 1 as
    // expected below.
    ASSERT_GT(before.current, 5);
    EXPECT_EQ(before.best[0], 5u);
    EXPECT_EQ(start.state, kFalling);
    EXPECT_TRUE(IsFreshBoard(start));
    EXPECT_EQ(start.current, 0);
    EXPECT_EQ(start.best[0], static_cast<uint32_t>(before.current));
    EXPECT_EQ(start.best[1], 5u);
    EXPECT_EQ(start.best[2], 3u);
    EXPECT_EQ(dir.Read("Karvun.dat"), RankingFileBytes(static_cast<uint32_t>(before.current), 5, 3));
}

TEST(Play, SpaceHeldWhileAGameEndsStartsTheNextInTheSameFrame) {
    SimDir dir;
    SimOptions options;
    options.frames = 1600;
    options.sprites = true;
    // Space stays down for longer than the 1600 frames run, so it is held in whichever frame the
    // game ends.
    options.keys = ScriptText({{1, {kSpace}}, {3000, {kSpace, kDown}}});
    SimResult run;
    const auto frames = dir.RunFrames(options, &run);
    int64_t restart = -1;
    for (size_t f = 2; f < frames.size(); ++f) {
        EXPECT_NE(frames[f].state, kTitle) << "frame " << f;
        // Going from settling straight to a fresh falling board is the restart; a pass through the
        // title would have failed the check above.
        if (frames[f - 1].state == kSettling && frames[f].state == kFalling && IsFreshBoard(frames[f])) {
            restart = static_cast<int64_t>(f);
            break;
        }
    }
    ASSERT_GT(restart, 0) << "the game never ended";
    const Frame& before = frames[static_cast<size_t>(restart - 1)];
    const Frame& after = frames[static_cast<size_t>(restart)];
    ASSERT_GT(before.current, 0);
    EXPECT_EQ(after.best[0], static_cast<uint32_t>(before.current));
    EXPECT_EQ(after.current, 0);
    // The state step of that frame was the settling one: neither prompt nor falling disc was drawn.
    ASSERT_FALSE(after.sprites.empty());
    const Sprite& lastSprite = after.sprites.back();
    // The prompt and the falling disc would both come after the ranking panel and use texture 0,
    // so texture 1 at the end rules out either.
    EXPECT_EQ(lastSprite.texture, 1) << "the ranking panel's last sprite ends the frame";
    for (const Sprite& s : after.sprites)
        EXPECT_FALSE(s.texture == 0 && s.x == 440 && s.y == 80) << "a title prompt was drawn";
}

TEST(Play, QuittingInTheMiddleOfAGameSavesItsScore) {
    // First find a flip frame with a score: Escape there is counted once, no inner poll runs.
    SimDir probe;
    SimOptions options;
    options.frames = 1000;
    options.keys = ScriptText(kDropGame);
    const auto played = probe.RunFrames(options);
    const int64_t at =
        FirstFrame(played, 300, [](const Frame& f) { return f.state == kFlipping && f.current > 0; });
    ASSERT_GE(at, 300);

    SimDir dir;
    // 150 + 1 + (at - 151) = at, so Escape falls exactly on the frame found by the probe. The keys
    // before it are the same, so both runs play alike up to there; at >= 300 keeps the hold length
    // positive.
    std::vector<Hold> holds = {{150, {}}, {1, {kSpace}}, {at - 151, {kDown}}, {1, {kEscape}}};
    // Far more frames than needed, so a run of at + 1 frames shows that Escape ended the loop and
    // not the frame limit.
    options.frames = 5000;
    options.keys = ScriptText(holds);
    SimResult run;
    const auto frames = dir.RunFrames(options, &run);
    ASSERT_EQ(static_cast<int64_t>(frames.size()), at + 1) << "Escape ends the loop in its frame";
    const Frame& last = frames.back();
    EXPECT_EQ(last.state, kFlipping);
    EXPECT_EQ(last.current, played[static_cast<size_t>(at)].current);
    EXPECT_EQ(run.end.frames, at + 1);
    EXPECT_EQ(run.end.current, last.current);
    EXPECT_EQ(dir.Read("Karvun.dat"), RankingFileBytes(static_cast<uint32_t>(last.current), 0, 0));
}

}  // namespace
}  // namespace simtest
