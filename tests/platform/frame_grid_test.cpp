// The shared frame grid's deadlines on a made-up counter: on time, late, far behind, and under a fast
// display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/frame_grid.h"

namespace {

constexpr uint64_t kTicks = 6000;  // ticks per second: one frame is 100 ticks

TEST(FramePacer, DeadlinesStayOnTheGridAndAStallStartsANewOne) {
    FramePacer pacer{kTicks};
    struct Step {
        uint64_t now;
        uint64_t deadline;
    };
    const Step steps[] = {
        {1000, 1000},                // the first frame starts the grid
        {1030, 1100},                // early: wait for frame 1
        {1100, 1200}, {1250, 1300},  // late by half a frame: the grid holds, so the next frames make it up
        {1305, 1400}, {1890, 1890},  // 3.9 frames behind frame 5 at 1500: run at once, still on the old grid
        {1900, 1900},                // frame 6 was due at 1600: behind, no wait
        {2180, 2180},  // frame 7 was due at 1700: more than 4 frames behind, a new grid from here
        {2190, 2280}, {2280, 2380},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        EXPECT_EQ(NextDeadline(pacer, step.now), step.deadline);
    }
}

TEST(FramePacer, AFastDisplayDoesNotMakeTheGameFaster) {
    // However soon the present returns (a 144 Hz display: 41 ticks), the frames begin on the 60 Hz grid:
    // frames 0 to 600 in the first ten seconds.
    for (const uint64_t present : {0ULL, 41ULL, 99ULL}) {
        SCOPED_TRACE(present);
        FramePacer pacer{kTicks};
        uint64_t now = 0;
        int frames = 0;
        while (now < 10 * kTicks) {
            now = std::max(NextDeadline(pacer, now), now) + present;
            ++frames;
        }
        EXPECT_EQ(frames, 601);
    }
}

TEST(FramePacer, RoundingNeverDrifts) {
    // 1,000,000,000 ticks a second do not divide by 60: deadlines come from the origin, not by addition.
    FramePacer pacer{1000000000};
    uint64_t deadline = 0;
    for (int frame = 0; frame <= 6000; ++frame)
        deadline = NextDeadline(pacer, deadline);
    EXPECT_EQ(deadline, 100ULL * 1000000000);
}

// The spin before a shown frame follows the wake-ups' lateness: at once up to a late one's (and a quarter),
// slowly down after, never under the least nor over the most. In nanoseconds, as the SDL pacer counts.
TEST(FramePacer, TheSpinFollowsHowLateTheWakeUpsCame) {
    constexpr uint64_t kNano = 1'000'000'000;
    struct Step {
        uint64_t lateness;
        uint64_t margin;  // after it
    };
    const Step steps[] = {
        {80'000, 484'375},   // from the most, down by a thirty-second
        {200'000, 469'239},  // a wake-up less late than the margin: still down
        {450'000, 500'000},  // later than the margin allows: up at once, to the most at worst
        {5'000'000, 500'000}, {0, 484'375},
    };
    uint64_t margin = kMaxSpinMicroseconds * 1000;
    for (const Step& step : steps) {
        margin = NextSpinMargin(margin, step.lateness, kNano);
        EXPECT_EQ(margin, step.margin) << "after a wake-up " << step.lateness << " ns late";
    }
    for (int frame = 0; frame < 200; ++frame)
        margin = NextSpinMargin(margin, 40'000, kNano);
    EXPECT_EQ(margin, 50'000u) << "a quarter above wake-ups 40 us late";
    for (int frame = 0; frame < 200; ++frame)
        margin = NextSpinMargin(margin, 0, kNano);
    EXPECT_EQ(margin, kMinSpinMicroseconds * 1000);
    EXPECT_EQ(NextSpinMargin(50'000, 300'000, kNano), 375'000u);
}

}  // namespace
