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
