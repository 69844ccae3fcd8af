// The pace event through the loop: reached at pace 60 by a long recorded game, it stops play for 340 frames,
// hides the falling disc, and in its last frame the mascot is drawn twice and the disc moves on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/loop/layout_oracle.h"
#include "tests/loop/play_rules.h"
#include "tests/support/sim_run.h"

namespace simtest {
namespace {

// A game of 120 landings without a game over, one column per disc with Down held; it ends in the frame in
// which the pace reaches 60 and holds no key after that.
std::string Pace60Script() {
    std::ifstream in(std::string(KARVUN_LOOP_DATA) + "/pace60.keys", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Sprite> MascotsOf(const Frame& f) {
    std::vector<Sprite> m;
    for (const Sprite& s : f.sprites)
        if (IsMascot(s)) m.push_back(s);
    return m;
}

bool DrawsFallingDisc(const Frame& f) {
    // The falling disc is the frame's last sprite, a Plain image of frame 0 or 4 on the board.
    if (f.sprites.empty()) return false;
    const Sprite& s = f.sprites.back();
    return s.texture == 0 && s.top == 0 && (s.left == 0 || s.left == 128) && s.width == 32 && s.x < 300;
}

class PaceEvent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        script_ = new std::string(Pace60Script() + "400 203\n");  // Left held through the event
        dir_ = new SimDir;
        SimOptions options;
        options.sprites = true;
        options.keys = *script_;
        // Run until a little after the event: the recorded game's length and 400 frames.
        int64_t length = 0;
        std::istringstream lines(Pace60Script());
        std::string line;
        while (std::getline(lines, line))
            if (!line.empty() && line[0] != '#') length += std::stoll(line);
        options.frames = length + 400;
        frames_ = new std::vector<Frame>(dir_->RunFrames(options));
    }
    static void TearDownTestSuite() {
        delete frames_;
        delete dir_;
        delete script_;
    }

    static int64_t PaceReached() {
        for (const Frame& f : *frames_)
            if (f.pace == 60) return f.frame;
        return -1;
    }

    static std::string* script_;
    static SimDir* dir_;
    static std::vector<Frame>* frames_;
};

std::string* PaceEvent::script_ = nullptr;
SimDir* PaceEvent::dir_ = nullptr;
std::vector<Frame>* PaceEvent::frames_ = nullptr;

TEST_F(PaceEvent, StopsPlayFor340FramesAndHidesTheFallingDisc) {
    const int64_t p = PaceReached();
    ASSERT_GT(p, 0) << "the recorded game no longer reaches pace 60";
    const auto& fr = *frames_;
    ASSERT_GT(static_cast<int64_t>(fr.size()), p + 341);
    const Frame& set = fr[static_cast<size_t>(p)];
    EXPECT_EQ(set.state, kFalling) << "the pace grows at the end of settling, as the next disc enters";
    EXPECT_EQ(set.column, 4);
    EXPECT_EQ(set.row, 0);

    const Frame& first = fr[static_cast<size_t>(p + 1)];
    EXPECT_EQ(first.state, kEvent);
    EXPECT_EQ(first.eventCounter, 1);
    EXPECT_NE(first.sounds.find('6'), std::string::npos) << "the event's opening sound";
    for (int64_t t = 1; t < 340; ++t) {
        const Frame& f = fr[static_cast<size_t>(p + t)];
        EXPECT_EQ(f.state, kEvent) << "event time " << t;
        EXPECT_EQ(f.pace, 60);
        EXPECT_EQ(f.column, 4) << "Left is held, but the disc stands still, event time " << t;
        EXPECT_EQ(f.row, 0);
        EXPECT_EQ(f.fallCounter, 0);
        EXPECT_FALSE(DrawsFallingDisc(f)) << "event time " << t;
        EXPECT_EQ(MascotsOf(f).size(), 1u) << "event time " << t;
    }
    // 23 plantings draw two numbers each, and nothing else draws during the event.
    EXPECT_EQ(fr[static_cast<size_t>(p + 340)].draws - set.draws, 46);
}

TEST_F(PaceEvent, LastFrameDrawsTheMascotTwiceAndTheDiscCarriesOn) {
    const int64_t p = PaceReached();
    ASSERT_GT(p, 0);
    const Frame& last = (*frames_)[static_cast<size_t>(p + 340)];
    EXPECT_EQ(last.eventCounter, 0);
    EXPECT_EQ(last.pace, 61);
    EXPECT_EQ(last.state, kFalling);
    const auto mascots = MascotsOf(last);
    ASSERT_EQ(mascots.size(), 2u);
    EXPECT_EQ(mascots[0], (Sprite{1, 64, 0, 64, 64, 340, 380})) << "event frame 1 first";
    EXPECT_EQ(mascots[1].left, 0) << "then a mood frame over it";
    EXPECT_EQ(mascots[1].width, 64);
    EXPECT_TRUE(mascots[1].top == 0 || mascots[1].top == 64 || mascots[1].top == 128);
    // Drawn where the event held it; then the falling step runs with Left held: one column left.
    EXPECT_TRUE(DrawsFallingDisc(last));
    EXPECT_EQ(last.sprites.back().x, 163);
    EXPECT_EQ(last.column, 3);
    EXPECT_EQ(last.fallCounter, 1);
    const Frame& after = (*frames_)[static_cast<size_t>(p + 341)];
    EXPECT_EQ(after.state, kFalling);
    EXPECT_EQ(MascotsOf(after).size(), 1u);
}

TEST_F(PaceEvent, MascotPicturesFollowTheEventTime) {
    const int64_t p = PaceReached();
    ASSERT_GT(p, 0);
    struct Picture {
        int t;
        int left, top;
    };
    const Picture pictures[] = {{1, 64, 0},    {19, 64, 0},   {20, 128, 0},  {39, 128, 0},  {40, 192, 0},
                                {59, 192, 0},  {60, 0, 192},  {280, 0, 192}, {281, 192, 0}, {300, 192, 0},
                                {301, 128, 0}, {320, 128, 0}, {321, 64, 0},  {340, 64, 0}};
    for (const Picture& pic : pictures) {
        const auto mascots = MascotsOf((*frames_)[static_cast<size_t>(p + pic.t)]);
        ASSERT_FALSE(mascots.empty());
        EXPECT_EQ(mascots[0], (Sprite{1, pic.left, pic.top, 64, 64, 340, 380})) << "event time " << pic.t;
    }
}

TEST_F(PaceEvent, WholeGameKeepsTheRulesAndTheLayout) {
    const auto& fr = *frames_;
    const HeldKeys keys(*script_);
    int reported = 0;
    for (size_t i = 1; i < fr.size() && reported < 20; ++i) {
        for (const std::string& problem : CheckStep(fr[i - 1], fr[i], keys)) {
            ADD_FAILURE() << problem;
            ++reported;
        }
        const std::vector<Sprite> want = ExpectedSprites(fr[i - 1], fr[i]);
        if (!(fr[i].sprites == want)) {
            ADD_FAILURE() << "frame " << fr[i].frame << " does not draw the layout";
            ++reported;
        }
        EXPECT_LE(fr[i].sprites.size(), 281u);
    }
    EXPECT_EQ(fr.front().state, kFalling);
    for (const Frame& f : fr)
        if (f.frame > 0 && f.frame <= PaceReached()) {
            EXPECT_NE(f.state, kTitle) << "one game to pace 60";
        }
}

}  // namespace
}  // namespace simtest
