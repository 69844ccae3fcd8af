// The title state: the blinking prompt, the number drawn per frame, and Space starting a game.
#include <gtest/gtest.h>

#include "tests/loop/layout_oracle.h"
#include "tests/loop/play_rules.h"
#include "tests/support/sim_run.h"

namespace simtest {
namespace {

const Sprite kFirstPrompt{0, 0, 192, 128, 16, 440, 80};
const Sprite kSecondPrompt{0, 0, 208, 128, 16, 440, 80};

bool IsPrompt(const Sprite& s) {
    return s == kFirstPrompt || s == kSecondPrompt;
}

// The prompt is the last sprite of a title frame, and no other sprite of the frame is a prompt.
const Sprite* PromptOf(const Frame& f) {
    int prompts = 0;
    for (const Sprite& s : f.sprites)
        prompts += IsPrompt(s) ? 1 : 0;
    if (prompts != 1 || f.sprites.empty() || !IsPrompt(f.sprites.back())) return nullptr;
    return &f.sprites.back();
}

TEST(Title, PromptBlinks100Then101FramesAndOneNumberIsDrawnPerFrame) {
    SimDir dir;
    SimOptions options;
    options.frames = 650;
    options.sprites = true;
    const auto frames = dir.RunFrames(options);
    ASSERT_EQ(frames.size(), 650u);
    for (const Frame& f : frames) {
        ASSERT_EQ(f.state, kTitle) << f.frame;
        const Sprite* prompt = PromptOf(f);
        ASSERT_NE(prompt, nullptr) << "frame " << f.frame;
        const bool first = f.frame % 201 < 100;
        EXPECT_EQ(*prompt, first ? kFirstPrompt : kSecondPrompt) << "frame " << f.frame;
        EXPECT_EQ(f.titleCounter, (f.frame + 1) % 201) << "frame " << f.frame;
        // Reset fills the queue with three numbers; then one per title frame.
        EXPECT_EQ(f.draws, 3 + f.frame + 1) << "frame " << f.frame;
    }
    // The edges of the blink: 99 first, 100 and 200 second, 201 first again.
    EXPECT_EQ(frames[99].sprites.back(), kFirstPrompt);
    EXPECT_EQ(frames[100].sprites.back(), kSecondPrompt);
    EXPECT_EQ(frames[200].sprites.back(), kSecondPrompt);
    EXPECT_EQ(frames[201].sprites.back(), kFirstPrompt);
}

TEST(Title, FirstStartWritesTheRankingFileWithThreeZeros) {
    SimDir dir;
    ASSERT_FALSE(dir.Exists("Karvun.dat"));
    SimOptions options;
    options.frames = 1;
    options.trace = false;
    SimResult run = dir.Run(options);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.Read("Karvun.dat"), "[Ranking]\r\nten_1=0\r\nten_2=0\r\nten_3=0\r\n");
}

TEST(Title, SpaceStartsAGameWithFourRowsAndSavesTheRanking) {
    SimDir dir;
    dir.WriteBytes("Karvun.dat", RankingFileBytes(900, 500, 7));
    SimOptions options;
    options.frames = 140;
    options.keys = ScriptText({{120, {}}, {1, {kSpace}}});
    const auto frames = dir.RunFrames(options);
    ASSERT_EQ(frames.size(), 140u);
    const Frame& before = frames[119];
    const Frame& start = frames[120];
    EXPECT_EQ(before.state, kTitle);
    EXPECT_EQ(start.state, kFalling);
    EXPECT_EQ(start.current, 0);
    EXPECT_EQ(start.pending, 0);
    EXPECT_EQ(start.pace, 0);
    EXPECT_EQ(start.column, 4);
    EXPECT_EQ(start.row, 0);
    // The queue moved on by one.
    EXPECT_EQ(start.piece, before.next);
    EXPECT_EQ(start.next, before.afterNext);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 13; ++r)
            EXPECT_EQ(start.Occupied(c, r), r >= 9) << "cell " << c << "," << r;
    for (int r = 9; r < 13; ++r) {
        int oddDiscs = 0;
        for (int c = 0; c < 8; ++c) {
            const int k = start.Kind(c, r);
            EXPECT_TRUE(k == 1 || k == 2 || k == 6) << "cell " << c << "," << r << " kind " << k;
            oddDiscs += k != 1 ? 1 : 0;
            EXPECT_EQ(start.Face(c, r), start.Target(c, r));
            EXPECT_TRUE(start.Face(c, r) == 0 || start.Face(c, r) == 4);
        }
        EXPECT_EQ(oddDiscs, 1) << "row " << r;
    }
    // One title number, one for the queue and ten for each of the four rows.
    EXPECT_EQ(start.draws - before.draws, 1 + 1 + 40);
    // The save at the start keeps the loaded ranking (the score of no game is 0).
    EXPECT_EQ(start.best[0], 900u);
    EXPECT_EQ(start.best[1], 500u);
    EXPECT_EQ(start.best[2], 7u);
    // No game key is held afterwards: the disc waits at the top.
    EXPECT_EQ(frames[139].state, kFalling);
    EXPECT_EQ(frames[139].row, 0);
    EXPECT_EQ(dir.Read("Karvun.dat"), RankingFileBytes(900, 500, 7));
}

TEST(Title, TitleCounterRunsOnThroughAGameAndThePromptResumes) {
    SimDir dir;
    SimOptions options;
    options.frames = 2000;
    options.sprites = true;
    options.keys = ScriptText(DropGame());
    const auto frames = dir.RunFrames(options);
    ASSERT_EQ(frames.size(), 2000u);
    ASSERT_EQ(frames[150].state, kFalling);
    EXPECT_EQ(frames[150].titleCounter, 151);
    int64_t over = -1;
    for (size_t i = 151; i < frames.size(); ++i) {
        if (frames[i].state == kTitle) {
            over = frames[i].frame;
            break;
        }
        EXPECT_EQ(frames[i].titleCounter, 151) << "frame " << i;
    }
    ASSERT_GT(over, 151) << "the game never ended";
    // The first title frame after the game draws with the counter where it stood: 151, the second image.
    const Frame& resumed = frames[static_cast<size_t>(over + 1)];
    ASSERT_NE(PromptOf(resumed), nullptr);
    EXPECT_EQ(*PromptOf(resumed), kSecondPrompt);
    EXPECT_EQ(resumed.titleCounter, 152);
    // 151 + 49 frames reach 200 (still the second image); then the counter wraps to 0.
    const Frame& wrap = frames[static_cast<size_t>(over + 1 + 49)];
    EXPECT_EQ(*PromptOf(wrap), kSecondPrompt);
    EXPECT_EQ(*PromptOf(frames[static_cast<size_t>(over + 1 + 50)]), kFirstPrompt);
    // The frame that ended the game drew no prompt: its state step was the settling one.
    EXPECT_EQ(PromptOf(frames[static_cast<size_t>(over)]), nullptr);
}

}  // namespace
}  // namespace simtest
