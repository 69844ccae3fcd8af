// Today's game's days: the calendar from 2000 to 2100, the day function, the clock's day and the lines that
// name a recording's day and length.
#include "formats/day_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using daily::Day;

// Days are checked as numbers counted from 2000-01-01 = 0 up to 2100-12-31 = 36889, and every
// other form is tied to that count: the text, the draws and the clock's seconds. The later tests
// cover the two comment lines of a recording, the day in its head and the frame count at its end.
// The parsers report failure by their result, and those that take a why string explain it there.
TEST(DayLine, DayNumbersFollowTheCalendarAcrossLeapYears) {
    struct Case {
        Day day;
        int64_t number;
    };
    const Case cases[] = {
        {{2000, 1, 1}, 0},       {{2000, 2, 29}, 59},    {{2000, 3, 1}, 60},  // 2000 is a leap year
        {{2001, 1, 1}, 366},     {{2026, 12, 19}, 9849}, {{2100, 2, 28}, 36583},
        {{2100, 3, 1}, 36584},  // 2100 is not
        {{2100, 12, 31}, 36889},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daily::DayNumber(c.day), c.number) << daily::DayText(c.day);
        EXPECT_EQ(daily::DayOfNumber(c.number), c.day) << c.number;
    }
    // Every day of the range, in order, one apart, and each one read back from its text.
    for (int64_t n = 0; n <= 36889; ++n) {
        const Day day = daily::DayOfNumber(n);
        Day parsed;
        std::string why;
        ASSERT_TRUE(daily::ParseDay(daily::DayText(day), parsed, why)) << n << ": " << why;
        ASSERT_EQ(parsed, day);
        ASSERT_EQ(daily::DayNumber(parsed), n);
    }
}

TEST(DayLine, TheDayFunctionAsDocumented) {
    // docs/DAILY.md: draws = (day number + 1) x 2654435761 mod 2^32.
    EXPECT_EQ(daily::DrawsOfDay({2000, 1, 1}), 2654435761u);
    // The product wraps modulo 2^32 as the documented formula does: 5308871522 - 4294967296 =
    // 1013904226 for day number 1.
    EXPECT_EQ(daily::DrawsOfDay({2000, 1, 2}), (2u * 2654435761u) & 0xFFFFFFFFu);
    EXPECT_EQ(daily::DrawsOfDay({2026, 12, 19}), (9850u * 2654435761u) & 0xFFFFFFFFu);
    // No two days of the range draw alike.
    std::vector<uint64_t> seen;
    // The multiplier is odd, so multiplying by it modulo 2^32 maps different day numbers to
    // different results; a change to an even one would lose that guarantee.
    for (int64_t n = 0; n <= 36889; ++n)
        seen.push_back(daily::DrawsOfDay(daily::DayOfNumber(n)));
    // Sorting brings equal values together, so one pass over neighbours finds any duplicate among
    // the 36890 days.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(DayLine, OnlyWholeValidDatesOfTheRangeAreRead) {
    // The text must be exactly ten characters with digits where digits belong: a sign, a slash or
    // a space at either end is refused. The rest have the right shape but name no day of the
    // calendar, such as 2026-02-29, or one outside the range.
    const char* const bad[] = {"",           "2026-12-1",   "2026-12-190", "2026/12/19", "26-12-19",
                               "2026-1a-19", "+026-12-19",  "2026-00-10",  "2026-13-01", "2026-02-29",
                               "2100-02-29", "2026-04-31",  "2026-12-00",  "1999-12-31", "2101-01-01",
                               "0000-01-01", " 2026-12-19", "2026-12-19 "};
    for (const char* text : bad) {
        // 1/1/1 lies outside the range, so no successful parse could leave it there and any
        // partial write shows.
        Day day{1, 1, 1};
        std::string why;
        EXPECT_FALSE(daily::ParseDay(text, day, why)) << "'" << text << "'";
        EXPECT_NE(why.find('\''), std::string::npos) << "the message names the text: " << why;
        EXPECT_EQ(day, (Day{1, 1, 1})) << "nothing is set on failure";
    }
    // The leap day of 2000 and both ends of the range are accepted, so the limits are inclusive.
    Day day;
    std::string why;
    EXPECT_TRUE(daily::ParseDay("2000-02-29", day, why));
    EXPECT_TRUE(daily::ParseDay("2100-12-31", day, why));
    EXPECT_TRUE(daily::ParseDay("2000-01-01", day, why));
}

TEST(DayLine, TheClockGivesItsUtcDayWithinTheRangeOnly) {
    struct Case {
        std::time_t now;
        bool ok;
        Day day;
    };
    // The last second of 2100 is above 2147483647, so this table needs a time_t wider than 32
    // bits.
    const Case cases[] = {
        {946684800, true, {2000, 1, 1}},     // 2000-01-01 00:00:00 UTC
        {946684799, false, {}},              // one second before
        {0, false, {}},                      // a clock that was never set
        {-1, false, {}},                     // before 1970
        {1797724799, true, {2026, 12, 19}},  // 2026-12-19 23:59:59
        {1797724800, true, {2026, 12, 20}},  // the next second is the next day in UTC
        {4133980799, true, {2100, 12, 31}},  // the last second of 2100
        {4133980800, false, {}},             // 2101
    };
    for (const Case& c : cases) {
        Day day;
        std::string why;
        EXPECT_EQ(daily::DayOfClock(c.now, day, why), c.ok) << c.now;
        if (c.ok) {
            EXPECT_EQ(day, c.day) << c.now;
        } else {
            EXPECT_NE(why.find("2000 to 2100"), std::string::npos) << why;
        }
    }
}

TEST(DayLine, TheDayLineIsFoundAmongTheHeadCommentsOnly) {
    struct Case {
        const char* text;
        daily::DayLine result;
    };
    // The head ends at the first line that is not a comment, and the day line need not come first
    // in it. Once a line starts with "# day ", an unreadable or out-of-range date makes it Bad,
    // not None, so a damaged day is told apart from a recording without one.
    const Case cases[] = {
        {"# karvun recording\n# day 2026-12-19\n1 57\n", daily::DayLine::Found},
        {"# day 2026-12-19\r\n1 57\r\n", daily::DayLine::Found},
        {"# karvun recording\n1 57\n# day 2026-12-19\n", daily::DayLine::None},  // after a frame: a comment
        {"1 57\n", daily::DayLine::None},
        {"", daily::DayLine::None},
        {"# day 2026-13-19\n1 57\n", daily::DayLine::Bad},
        {"# day tomorrow\n1 57\n", daily::DayLine::Bad},
        {"# day 1999-12-31\n1 57\n", daily::DayLine::Bad},
        {"# day \n1 57\n", daily::DayLine::Bad},
    };
    for (const Case& c : cases) {
        Day day;
        std::string why;
        EXPECT_EQ(daily::FindDayLine(c.text, day, why), c.result) << c.text;
        if (c.result == daily::DayLine::Found) {
            EXPECT_EQ(day, (Day{2026, 12, 19}));
        }
        if (c.result == daily::DayLine::Bad) {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(DayLine, TheEndLineMustBeTheLastLine) {
    struct Case {
        const char* text;
        bool found;
        int64_t frames;
    };
    // Blank lines, a carriage return or a missing final newline may follow the count, but no
    // further frames. The count must be a whole number of at least 1. It is returned as written,
    // not checked against the runs: "1 57" is one frame, yet "# end 10" gives 10.
    const Case cases[] = {
        {"# day 2026-12-19\n1 57\n# end 1\n", true, 1},
        {"1 57\n9 208\n# end 10\r\n", true, 10},
        {"1 57\n# end 10", true, 10},
        {"1 57\n# end 10\n\n\n", true, 10},
        {"1 57\n# end 10\n5 208\n", false, 0},  // frames after it: cut and stuck together
        {"1 57\n# end 1", true, 1},
        {"1 57\n# end 0\n", false, 0},
        {"1 57\n# end -3\n", false, 0},
        {"1 57\n# end 12x\n", false, 0},
        {"1 57\n# end\n", false, 0},
        {"1 57\n", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        int64_t frames = 0;
        EXPECT_EQ(daily::FindEndLine(c.text, frames), c.found) << c.text;
        // The count is compared only when a line was found; a refusal promises nothing about
        // frames here.
        if (c.found) {
            EXPECT_EQ(frames, c.frames) << c.text;
        }
    }
}

}  // namespace
