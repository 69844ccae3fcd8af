// The game's one random sequence: its first values, its formula over a long run, its draw count.
#include <gtest/gtest.h>

#include "game/random.h"
#include "tests/game/rules_fixture.h"

using RandomTest = RulesTest;

TEST_F(RandomTest, FirstValuesFromTheStartingState) {
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int32_t value : expected)
        EXPECT_EQ(Rand(), value);
    EXPECT_EQ(RandDrawCount(), 10u);
}

TEST_F(RandomTest, FollowsTheLinearCongruenceThroughTheWrapOfTheState) {
    // Long enough for the state to wrap round 2^32 many times and for bit 31 to be set often.
    for (int i = 0; i < 200000; ++i) {
        const int32_t value = Rand();
        ASSERT_EQ(value, replay_.Next()) << "draw " << i + 1;
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
    EXPECT_EQ(RandDrawCount(), 200000u);
}

TEST_F(RandomTest, ResetGoesBackToTheFirstValueAndCountsAfresh) {
    for (int i = 0; i < 17; ++i)
        Rand();
    ResetRandomForTest();
    EXPECT_EQ(RandDrawCount(), 0u);
    EXPECT_EQ(Rand(), 41);
    EXPECT_EQ(RandDrawCount(), 1u);
}

TEST_F(RandomTest, JumpAheadMatchesDrawingOneByOne) {
    // Every count up to a few thousand, then larger ones, against drawing them; from two starting states.
    for (uint32_t start : {1u, 0xDEADBEEFu}) {
        ReplayRand slow{start};
        for (uint64_t n = 0; n <= 5000; ++n) {
            ASSERT_EQ(RandStateAfter(start, n), slow.state) << "start " << start << ", " << n << " draws";
            slow.Next();
        }
        ReplayRand far{start};
        for (uint64_t n = 0; n < 3000000; ++n)
            far.Next();
        EXPECT_EQ(RandStateAfter(start, 3000000), far.state);
    }
}

TEST_F(RandomTest, JumpAheadGoesRoundThePeriodOfTwoToTheThirtyTwo) {
    // The sequence visits every 32-bit state once per 2^32 draws: a whole period comes back to the start.
    EXPECT_EQ(RandStateAfter(1, uint64_t{1} << 32), 1u);
    EXPECT_EQ(RandStateAfter(1, (uint64_t{1} << 32) + 7), RandStateAfter(1, 7));
    EXPECT_NE(RandStateAfter(1, (uint64_t{1} << 31)), 1u);
}

TEST_F(RandomTest, SettingTheStateGoesOnFromItAndKeepsCounting) {
    Rand();
    SetRandState(RandStateAfter(1, 2));  // the third value is next
    EXPECT_EQ(RandState(), RandStateAfter(1, 2));
    EXPECT_EQ(Rand(), 6334);
    EXPECT_EQ(RandDrawCount(), 2u);  // the values drawn, not the ones jumped over
}
