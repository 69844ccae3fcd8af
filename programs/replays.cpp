// The windowed game's recordings and replays: the recorder fed one frame per pass of the loop, the replay
// handed to the back end, and the end-of-run report.
#include "programs/replays.h"

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/key_script.h"
#include "game/board.h"
#include "game/ranking.h"
#include "loop/main_loop.h"
#include "modern/assists.h"
#include "modern/frame_keys.h"
#include "modern/game_keys.h"
#include "modern/replay_file.h"
#include "modern/replay_recorder.h"
#include "platform/diagnostics.h"

namespace {

ReplayRecorder g_recorder;
headless::KeyScript g_replay;
int64_t g_passes = 0;
int32_t g_previousState = 0;
std::string g_replayRanking;  // the private copy of the ranking file a replay uses, empty when none

void RemoveReplayRanking() {
    if (g_replayRanking.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(g_replayRanking, ignored);
    g_replayRanking.clear();
}

// A copy of the ranking file, under the temporary directory ($TMPDIR or /tmp; Windows' own), readable by
// the player alone.
bool UsePrivateRanking(const char* rankingFile, std::string& error) {
    std::error_code noTemp;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(noTemp);
    const std::u8string tempText = noTemp ? u8"/tmp" : temp.u8string();
    std::string path = std::string(tempText.begin(), tempText.end());
    const std::string directory = path;
    path += "/karvun-replay-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        error = "no room for the replay's scores in " + directory;
        return false;
    }
    close(fd);
    g_replayRanking = path;
    std::atexit(RemoveReplayRanking);  // a fatal error ends the process without FinishReplays
    std::error_code status;
    if (std::filesystem::exists(rankingFile, status))
        std::filesystem::copy_file(rankingFile, path, std::filesystem::copy_options::overwrite_existing,
                                   status);
    // An unreadable ranking file shows as a new one; the player's file is never touched either way.
    SetRankingFile(g_replayRanking.c_str());
    VerboseNote("a replay: its scores are ranked in %s, a copy of %s deleted at the end", path.c_str(),
                rankingFile);
    return true;
}

void AfterPass(const FrameView& view) {
    ++g_passes;
    modern::NoteGamePass(view.state, view.board, view.ranking);  // the assists and the more sounds
    if (!g_recorder.IsOpen()) return;
    const uint8_t* keys = modern::FrameKeys();
    g_recorder.AddFrame(keys);
    if (GameStartsOrEnds(g_previousState, view.state, (keys[DIK_SPACE] & 0x80) != 0)) g_recorder.Flush();
    g_previousState = view.state;
}

// What a replay by the simulator can be checked against.
void AfterShutdown(const FrameView& view) {
    VerboseNote("%lld frames, %d landings, score %d", static_cast<long long>(g_passes),
                ruleCounters.landingCounter, view.ranking.current);
}

}  // namespace

bool StartReplays(const ReplayOptions& options, std::string& error) {
    if (options.recordPath != nullptr && options.replayPath != nullptr) {
        error = "--record and --replay cannot be used together";
        return false;
    }
    if (options.replayPath != nullptr) {
        std::optional<std::array<uint32_t, 3>> recorded;
        const int64_t frames = LoadReplay(options.replayPath, g_replay, error, &recorded);
        if (frames == 0) return false;
        if (!UsePrivateRanking(options.rankingFile != nullptr ? options.rankingFile : kRankingFile, error))
            return false;
        // The ranking the recorded game started from, when the recording names it: the replay ranks against
        // it and shows the panel the recorded game showed, not one that holds its own score already.
        if (recorded && !WriteRankingEntries(recorded->data())) {
            error = "the replay's scores cannot be kept in " + g_replayRanking;
            return false;
        }
        modern::SetReplay([](int64_t frame, uint8_t state[256]) { g_replay.StateAt(frame, state); }, frames);
    }
    if (options.recordPath != nullptr) {
        if (!g_recorder.Open(options.recordPath, error)) return false;
        Ranking start{};
        start.Load();  // the ranking the game is about to show
        g_recorder.WriteRanking(start.best);
    }
    LoopObserver observer;
    observer.afterPass = AfterPass;
    observer.afterShutdown = AfterShutdown;
    SetLoopObserver(observer);
    return true;
}

bool FinishReplays(std::string& error) {
    RemoveReplayRanking();
    return g_recorder.Close(error);
}
