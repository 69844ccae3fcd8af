// The recording of each today's game and today's scores at its end.
#include "modern/daily_keeper.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "modern/frame_keys.h"
#include "modern/replay_recorder.h"
#include "platform/diagnostics.h"
#include "platform/dik_codes.h"

namespace modern {

namespace {

// Follows today's game through the passes of the loop: the pass that starts it opens a recording,
// later passes add their keys while the file is open, and the end closes it and enters the score
// among the day's. KeepDailyPass does nothing until UseDailyFolder has been called. A game still
// being recorded when the loop is over is closed by KeepDailyShutdown. The outcome collects in
// g_result, and the first failed close in g_failure, which FinishDailyKeeping hands out.
bool g_use = false;
std::string g_folder;  // with a trailing separator, or empty
daily::Day g_today{};
ReplayRecorder g_recorder;
DailyResult g_result;
std::string g_failure;  // the first recording that could not be written whole

std::string DailyFolder() {
    return g_folder + "daily";
}

// A new file for a game of day: the first free name of the day.
bool OpenRecording(const daily::Day& day, std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(DailyFolder(), ignored);
    const std::string stem = DailyFolder() + "/" + daily::DayText(day);
    std::string error;
    // 2026-12-19.keys is tried first, then 2026-12-19-2.keys, up to kGamesKeptPerDay names. An
    // open that fails ends the search instead of trying the next name.
    for (int32_t n = 1; n <= kGamesKeptPerDay; ++n) {
        path = stem;
        if (n > 1) path.append("-").append(std::to_string(n));
        path.append(".keys");
        std::error_code missing;
        // symlink_status does not follow a link, so a link to nothing still takes its name.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, missing))) continue;
        if (g_recorder.Open(path.c_str(), error)) return true;
        break;
    }
    VerboseNote("today's game is not recorded: %s",
                error.empty() ? "the day has its games recorded already" : error.c_str());
    path.clear();
    return false;
}

void EndRecording(const Ranking& ranking, int32_t landings) {
    g_recorder.WriteEnd();
    std::string error;
    if (!g_recorder.Close(error) && g_failure.empty()) g_failure = error;
    g_result.ended = true;
    ++g_result.game;
    g_result.score = ranking.current;
    g_result.landings = landings;
    VerboseNote("today's game of %s ended: %d points, %d discs; recorded in %s",
                daily::DayText(g_result.day).c_str(), ranking.current, landings,
                g_result.recording.empty() ? "no file" : g_result.recording.c_str());
    std::fflush(stderr);  // said as it ends, where stderr is a file that holds its lines (Windows)
    // A game of another day than g_today leaves the score file unchanged; the scores are only
    // read.
    if (g_result.day == g_today) {
        const std::string path = g_folder + kTodayFileName;
        std::string why;
        if (!SaveTodayScore(path.c_str(), g_result.day, ranking.current, g_result.scores, why))
            VerboseNote("today's scores could not be saved in %s: %s", path.c_str(), why.c_str());
    } else {
        g_result.scores = ReadTodayScores((g_folder + kTodayFileName).c_str());
    }
}

}  // namespace

void UseDailyFolder(const std::string& folder, const daily::Day& today) {
    g_use = true;
    g_folder = folder;
    if (!g_folder.empty() && g_folder.back() != '/' && g_folder.back() != '\\') g_folder += '/';
    g_today = today;
}

void KeepDailyPass(DailyPass pass, const uint8_t keys[256], const Ranking& ranking, int32_t landings) {
    if (!g_use || pass == DailyPass::None) return;
    if (pass == DailyPass::Started) {
        const daily::Day* day = ShownDailyDay();
        if (day == nullptr) return;
        // The count of ended games outlives the reset of the result.
        const int32_t games = g_result.game;
        g_result = DailyResult{};
        g_result.game = games;
        g_result.day = *day;
        PruneDailyRecordings(DailyFolder(), g_today, kDaysKept);
        // Without a file the result's recording stays empty, and later passes add no frames.
        if (!OpenRecording(*day, g_result.recording)) return;
        g_recorder.WriteDay(daily::DayText(*day).c_str());
        g_recorder.WriteRanking(ranking.best);
        // The first frame as a fresh start sees it: Space alone. The keys held meanwhile count as up until
        // let go, here as in a replay of the recording.
        uint8_t first[256] = {};
        first[DIK_SPACE] = 0x80;
        g_recorder.AddFrame(first);
        g_recorder.Flush();
        HoldBackKeysDown();
        return;
    }
    // The keys of the ending pass go in before EndRecording closes the file.
    if (g_recorder.IsOpen()) g_recorder.AddFrame(keys);
    if (pass == DailyPass::Ended) EndRecording(ranking, landings);
}

const DailyResult& LastDailyResult() {
    return g_result;
}

int32_t PruneDailyRecordings(const std::string& dailyFolder, const daily::Day& today, int32_t days) {
    // today itself is one of the days: with days at 3 on 2026-12-19, the 17th is the oldest kept
    // and the 16th goes.
    const int64_t oldest = daily::DayNumber(today) - (days - 1);
    int32_t removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator it(dailyFolder, error);
    if (error) return 0;
    for (const std::filesystem::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        daily::Day day;
        std::string why;
        // 15 is a ten-character date plus .keys; a numbered name such as 2026-12-19-2.keys passes
        // too, because only the first ten characters are parsed. Other names in the folder are
        // left alone.
        if (name.size() < 15 || !name.ends_with(".keys") || !daily::ParseDay(name.substr(0, 10), day, why))
            continue;
        if (daily::DayNumber(day) >= oldest) continue;
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && std::filesystem::remove(entry.path(), ignored)) ++removed;
    }
    return removed;
}

void KeepDailyShutdown(const Ranking& ranking, int32_t landings) {
    // A game left midway ends here with the score it has so far; one whose Ended pass has already
    // closed the recording is not counted twice.
    if (g_recorder.IsOpen()) EndRecording(ranking, landings);
}

bool FinishDailyKeeping(std::string& error) {
    if (g_failure.empty()) return true;
    error = g_failure;
    return false;
}

}  // namespace modern
