// Today's game's day: a UTC date from 2000-01-01 to 2100-12-31, the number of draws of the game's random
// sequence it stands for (docs/DAILY.md states the function), and the lines that name it in a recording.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace daily {

struct Day {
    int32_t year = 0, month = 0, day = 0;
    bool operator==(const Day&) const = default;
};

inline constexpr int32_t kFirstYear = 2000;
inline constexpr int32_t kLastYear = 2100;
// "YYYY-MM-DD" and its terminator.
inline constexpr size_t kDayTextSize = 11;

// Days from 2000-01-01 (day 0) to the day; negative before it.
int64_t DayNumber(const Day& day);
// The date of a day number.
Day DayOfNumber(int64_t number);

// How many values the game's sequence draws, from its starting state, before today's game of that day
// begins: (day number + 1) x 2654435761, modulo 2^32.
uint64_t DrawsOfDay(const Day& day);

// Reads "YYYY-MM-DD" (exactly that: four, two and two digits). False, with why set to one line, for text that
// is not such a date, a date that does not exist (2026-02-30) or one outside 2000 to 2100.
bool ParseDay(std::string_view text, Day& day, std::string& why);
// "YYYY-MM-DD" into out, which has room for kDayTextSize characters; returns out.
const char* FormatDay(const Day& day, char out[kDayTextSize]);
std::string DayText(const Day& day);

// The UTC date of a clock reading. False, with why set, when it lies outside 2000 to 2100 (a clock set
// wrong): today's game is refused then, other games play on.
bool DayOfClock(std::time_t now, Day& day, std::string& why);

// The recording's lines that name the day and its length: "# day YYYY-MM-DD" among the comment lines at its
// head, and "# end FRAMES" as its last line, written when the recording is complete.
inline constexpr std::string_view kDayLine = "# day ";
inline constexpr std::string_view kEndLine = "# end ";

// What a recording's text says of its day.
enum class DayLine { None, Found, Bad };
// Looks for the day line among the comment lines at the head of text. Bad, with why, when the line is there
// but names no valid day.
DayLine FindDayLine(std::string_view text, Day& day, std::string& why);
// The frame count of the recording's end line; false when its last line is not one.
bool FindEndLine(std::string_view text, int64_t& frames);

}  // namespace daily
