// The windowed game's recordings and replays: the recorder fed one frame per pass of the loop, the replay
// handed to the back end, and the end-of-run report.
#include "programs/replays.h"

#include <cstdio>
#include <string>

#include "extras/game_keys.h"
#include "extras/replay_file.h"
#include "extras/replay_recorder.h"
#include "game/board.h"
#include "game/main_loop.h"
#include "platform/headless/key_script.h"
#include "platform/sdl/input_sdl.h"

namespace {

ReplayRecorder g_recorder;
headless::KeyScript g_replay;
bool g_verbose = false;
int64_t g_passes = 0;
int32_t g_previousState = 0;

void AfterPass(const FrameView& view) {
    ++g_passes;
    if (!g_recorder.IsOpen()) return;
    const uint8_t* keys = backend::FrameKeys();
    g_recorder.AddFrame(keys);
    if (GameStartsOrEnds(g_previousState, view.state, (keys[DIK_SPACE] & 0x80) != 0)) g_recorder.Flush();
    g_previousState = view.state;
}

void AfterShutdown(const FrameView& view) {
    if (!g_verbose) return;
    std::fprintf(stderr, "karvun: %lld frames, %d landings, score %d\n", static_cast<long long>(g_passes),
                 landingCounter, view.ranking.current);
}

}  // namespace

bool StartReplays(const ReplayOptions& options) {
    g_verbose = options.verbose;
    if (options.recordPath != nullptr && options.replayPath != nullptr) {
        std::fputs("karvun: --record and --replay cannot be used together\n", stderr);
        return false;
    }
    std::string error;
    if (options.replayPath != nullptr) {
        const int64_t frames = LoadReplay(options.replayPath, g_replay, error);
        if (frames == 0) {
            std::fprintf(stderr, "karvun: %s\n", error.c_str());
            return false;
        }
        backend::SetReplay(&g_replay, frames);
    }
    if (options.recordPath != nullptr && !g_recorder.Open(options.recordPath, error)) {
        std::fprintf(stderr, "karvun: %s\n", error.c_str());
        return false;
    }
    LoopObserver observer;
    observer.afterPass = AfterPass;
    observer.afterShutdown = AfterShutdown;
    SetLoopObserver(observer);
    return true;
}

bool FinishReplays() {
    std::string error;
    if (g_recorder.Close(error)) return true;
    std::fprintf(stderr, "karvun: %s\n", error.c_str());
    return false;
}
