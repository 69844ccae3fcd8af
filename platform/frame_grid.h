// The 60 Hz deadline grid that every back end's frame pacer shares: which counter value a frame may end at.
#pragma once

#include <cstdint>

struct FramePacer {
    uint64_t ticksPerSecond = 0;
    uint64_t origin = 0;  // counter value of frame 0 of the current run of frames
    uint64_t frames = 0;  // frames since origin
    bool running = false;
};

constexpr uint64_t kFramesPerSecond = 60;
// Further behind than this, the pacer starts afresh instead of racing to catch up.
constexpr uint64_t kMaxFramesBehind = 4;

// Books one more frame at counter value now and returns the counter value at which that frame may end
// (now itself when it may end at once). Deadlines are reckoned from the origin, so rounding never drifts.
uint64_t NextDeadline(FramePacer& pacer, uint64_t now);
