// The windowed game's recordings and replays: the recorder fed one frame per pass of the loop, the replay
// handed to the back end, and the end-of-run report.
#include "programs/replays.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "formats/key_script.h"
#include "game/board.h"
#include "game/ranking.h"
#include "loop/main_loop.h"
#include "modern/assists.h"
#include "modern/daily_game.h"
#include "modern/daily_keeper.h"
#include "modern/daily_recording.h"
#include "modern/frame_keys.h"
#include "modern/game_keys.h"
#include "modern/replay_file.h"
#include "modern/replay_recorder.h"
#include "modern/translation.h"
#include "platform/diagnostics.h"
#include "platform/profile/profile.h"

namespace {

ReplayRecorder g_recorder;
headless::KeyScript g_replay;
int64_t g_passes = 0;
int32_t g_previousState = 0;

// A replay ranks its scores in a copy of the player's ranking file kept in memory, read as the game reads
// that file (at most 1 MiB, no link another user could have planted): nothing is written, so nothing can stay
// behind, whatever ends the process. (A copy in the temporary directory once took whatever size the file
// had, followed any link, and stayed after a lost display or a kill.)
void UsePrivateRanking(const char* rankingFile) {
    std::string bytes;
    const bool read = ReadProfileBytes(rankingFile, bytes);  // one that cannot be used shows as a new one
    KeepRankingInMemory(std::move(bytes));
    if (read) {
        VerboseNote("a replay: its scores are ranked in memory, from a copy of %s", rankingFile);
    } else {
        VerboseNote(
            "a replay: its scores are ranked in memory, from a new ranking (%s is missing or cannot "
            "be used)",
            rankingFile);
    }
}

}  // namespace

void ReplaysAfterPass(const FrameView& view) {
    ++g_passes;
    const modern::DailyPass daily = modern::NoteDailyPass(view.state);
    if (!modern::IsReplaying())
        modern::KeepDailyPass(daily, modern::FrameKeys(), view.ranking, ruleCounters.landingCounter);
    if (!g_recorder.IsOpen()) return;
    const uint8_t* keys = modern::FrameKeys();
    g_recorder.AddFrame(keys);
    if (GameStartsOrEnds(g_previousState, view.state, (keys[DIK_SPACE] & 0x80) != 0)) g_recorder.Flush();
    g_previousState = view.state;
}

// What a replay by the simulator can be checked against.
void ReplaysAfterShutdown(const FrameView& view) {
    if (!modern::IsReplaying()) modern::KeepDailyShutdown(view.ranking, ruleCounters.landingCounter);
    VerboseNote("%lld frames, %d landings, score %d", static_cast<long long>(g_passes),
                ruleCounters.landingCounter, view.ranking.current);
}

namespace {

// Today by the clock, for D; --daily's day, started at once. False, with error, for a --daily that cannot be
// played (a day that is not one, one in the future, a clock set outside 2000 to 2100).
bool StartDaily(const ReplayOptions& options, std::string& error) {
    daily::Day today;
    std::string why;
    if (!modern::TodayByClock(today, why)) {
        if (options.daily != nullptr) {
            error = modern::Formatted(modern::Tr("no today's game: %s"), why.c_str());
            return false;
        }
        VerboseNote("D starts no today's game: %s", why.c_str());
        return true;
    }
    daily::Day day = today;
    if (options.daily != nullptr && *options.daily != '\0' &&
        !modern::ChosenDay(options.daily, today, day, why)) {
        error = "--daily: " + why;
        return false;
    }
    modern::UseDailyDay(day);
    modern::UseDailyFolder(options.dataFolder, today);
    if (options.daily != nullptr) modern::ArmDailyGame(true);
    return true;
}

}  // namespace

bool StartReplays(const ReplayOptions& options, std::string& error) {
    if (options.recordPath != nullptr && options.replayPath != nullptr) {
        error = modern::Formatted(modern::Tr("%s and %s cannot be used together"), "--record", "--replay");
        return false;
    }
    if (options.daily != nullptr && options.replayPath != nullptr) {
        error = modern::Formatted(
            modern::Tr("%s and %s cannot be used together (a recording of today's game names its day)"),
            "--daily", "--replay");
        return false;
    }
    if (options.replayPath != nullptr) {
        std::optional<std::array<uint32_t, 3>> recorded;
        std::optional<daily::Day> day;
        const int64_t frames = LoadReplay(options.replayPath, g_replay, error, &recorded, &day);
        if (frames == 0) return false;
        if (day) {
            modern::UseDailyDay(*day);
            modern::ArmDailyGame(false);
        }
        UsePrivateRanking(options.rankingFile != nullptr ? options.rankingFile : kRankingFile);
        // The ranking the recorded game started from, when the recording names it: the replay ranks against
        // it and shows the panel the recorded game showed, not one that holds its own score already. (In
        // memory, this cannot fail.)
        if (recorded) WriteRankingEntries(recorded->data());
        modern::SetReplay([](int64_t frame, uint8_t state[256]) { g_replay.StateAt(frame, state); }, frames);
    }
    if (options.recordPath != nullptr) {
        if (!g_recorder.Open(options.recordPath, error)) return false;
        Ranking start{};
        start.Load();  // the ranking the game is about to show
        g_recorder.WriteRanking(start.best);
    }
    return options.replayPath != nullptr || StartDaily(options, error);
}

bool FinishReplays(std::string& error) {
    std::string daily;
    const bool dailyKept = modern::FinishDailyKeeping(daily);
    if (!g_recorder.Close(error)) return false;
    if (dailyKept) return true;
    error = daily;
    return false;
}
