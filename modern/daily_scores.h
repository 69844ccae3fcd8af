// Today's scores: the best score of today's game and the streak of days in a row it was played, in a file
// of their own beside the ranking ("Today.dat", never the ranking file). Read and written as the ranking is:
// through the profile functions, under the file's lock, in one replacement of the file.
#pragma once

#include <cstdint>
#include <string>

#include "formats/day_line.h"

namespace modern {

inline constexpr const char* kTodayFileName = "Today.dat";

struct TodayScores {
    daily::Day day{};    // the last day today's game was played; year 0 when never
    int32_t best = 0;    // that day's best score
    int32_t streak = 0;  // days in a row, up to that day, on which it was played
    bool operator==(const TodayScores&) const = default;
};

// The scores as a game of day with score leaves them. A later day starts a new best, and continues the
// streak when it is the day after the last one; an earlier day (--daily=DATE) changes nothing.
TodayScores WithTodayScore(const TodayScores& before, const daily::Day& day, int32_t score);

// The file's scores; a missing file or a value that is not valid reads as none.
TodayScores ReadTodayScores(const char* path);
// Reads the file, adds the game to it and writes it back, under the file's exclusive lock, so that two
// copies of the game ending at once both count. False, with why, when it could not be written (the file
// stays as it was). now: the scores as they stand after it.
bool SaveTodayScore(const char* path, const daily::Day& day, int32_t score, TodayScores& now,
                    std::string& why);

}  // namespace modern
