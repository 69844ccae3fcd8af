// The lost-picture fault switch: exactly "FIRST,COUNT" turns it on, and it covers exactly those presents.
#include <gtest/gtest.h>

#include "platform/lost_presents.h"

namespace {

TEST(LostPresents, OnlyTwoWholeNumbersTurnTheSwitchOn) {
    struct Case {
        const char* text;
        int64_t first;
        int64_t count;
    };
    // A refused text gives 0 and 0, whereas "5,0" is well formed and keeps its 5; comparing first
    // as well as count tells the two apart.
    const Case cases[] = {
        {"200,300", 200, 300}, {"0,1", 0, 1},  {"5,0", 5, 0},   {nullptr, 0, 0}, {"", 0, 0},
        {"200", 0, 0},         {"200,", 0, 0}, {",3", 0, 0},    {"-1,3", 0, 0},  {"1,-3", 0, 0},
        {"1,3x", 0, 0},        {"1;3", 0, 0},  {"1,3,4", 0, 0}, {" 1,3", 0, 0},
    };
    for (const Case& c : cases) {
        const LostPresents lost = ParseLostPresents(c.text);
        EXPECT_EQ(lost.first, c.first) << (c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(lost.count, c.count) << (c.text != nullptr ? c.text : "(null)");
    }
}

// The range starts at first and stops before first + count: "10,3" covers 10, 11 and 12, and 13 is
// shown again. A count of 0 covers nothing, not even its own first.
TEST(LostPresents, CoversItsPresentsAndNoOthers) {
    const LostPresents lost = ParseLostPresents("10,3");
    EXPECT_FALSE(lost.Lost(9));
    EXPECT_TRUE(lost.Lost(10));
    EXPECT_TRUE(lost.Lost(12));
    EXPECT_FALSE(lost.Lost(13));
    EXPECT_FALSE(ParseLostPresents("10,0").Lost(10));
}

}  // namespace
