// Every today's game kept: its recording, made as it is played, in the "daily" folder beside the ranking
// (one file per game, "YYYY-MM-DD.keys", then "YYYY-MM-DD-2.keys" and on; the last 30 days kept), and today's
// scores (modern/daily_scores.h) brought up to date as it ends.
#pragma once

#include <cstdint>
#include <string>

#include "formats/day_line.h"
#include "game/ranking.h"
#include "modern/daily_game.h"
#include "modern/daily_scores.h"

namespace modern {

inline constexpr int32_t kDaysKept = 30;
inline constexpr int32_t kGamesKeptPerDay = 99;

// Where: folder is the ranking's ("" for the current directory); today, the clock's day, is the day whose
// best and streak count. Without a call nothing is kept.
void UseDailyFolder(const std::string& folder, const daily::Day& today);

// After each pass of a game that is not a replay: what the pass meant for today's game, the frame's keys,
// the ranking and the landings so far.
void KeepDailyPass(DailyPass pass, const uint8_t keys[256], const Ranking& ranking, int32_t landings);

// The last today's game that ended: what its game over shows and the share line says.
struct DailyResult {
    bool ended = false;
    int32_t game = 0;  // today's games ended in this run, this one included
    daily::Day day{};
    int32_t score = 0;
    int32_t landings = 0;
    std::string recording;  // its path; empty when it could not be made
    TodayScores scores{};   // today's best and streak after it
};
const DailyResult& LastDailyResult();

// The recordings older than the last days days before today removed from the folder; only files whose
// names start with a day are looked at. Returns how many went.
int32_t PruneDailyRecordings(const std::string& dailyFolder, const daily::Day& today, int32_t days);

// After the loop has ended (the program's loop observer): a today's game still in play was ended by the
// player leaving; its recording is complete to that frame and ends so, and its score counts as the ranking
// counts it.
void KeepDailyShutdown(const Ranking& ranking, int32_t landings);
// At the end of the run: false, with error, when a recording of today's game could not be written whole.
bool FinishDailyKeeping(std::string& error);

}  // namespace modern
