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

// How long before a shown frame's deadline a pacer's sleep ends, the rest being spun: a woken thread may wait
// for a processor, and a spin through that wait keeps the frame on time, but a spin longer than the wake-ups
// are late is processor time thrown away. The margin follows the measured lateness of the last wake-ups: it
// rises at once to a quarter more than a late one, and falls by a thirty-second each frame, between
// kMinSpinMicroseconds and kMaxSpinMicroseconds. All in the pacer's ticks.
constexpr uint64_t kMinSpinMicroseconds = 20;
constexpr uint64_t kMaxSpinMicroseconds = 500;
uint64_t NextSpinMargin(uint64_t margin, uint64_t lateness, uint64_t ticksPerSecond);
