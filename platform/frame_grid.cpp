// The 60 Hz deadline grid: deadlines reckoned from the origin of the current run of frames.
#include "platform/frame_grid.h"

#include <algorithm>

uint64_t NextDeadline(FramePacer& pacer, uint64_t now) {
    const uint64_t period = pacer.ticksPerSecond / kFramesPerSecond;
    if (!pacer.running) {
        pacer.running = true;
        pacer.origin = now;
        pacer.frames = 0;
        return now;
    }
    ++pacer.frames;
    const uint64_t deadline = pacer.origin + pacer.frames * pacer.ticksPerSecond / kFramesPerSecond;
    if (now > deadline + kMaxFramesBehind * period) {
        // A stall (a dragged window, a suspended process): begin a new grid here.
        pacer.origin = now;
        pacer.frames = 0;
        return now;
    }
    return deadline > now ? deadline : now;
}

uint64_t NextSpinMargin(uint64_t margin, uint64_t lateness, uint64_t ticksPerSecond) {
    const uint64_t least = kMinSpinMicroseconds * ticksPerSecond / 1'000'000;
    const uint64_t most = kMaxSpinMicroseconds * ticksPerSecond / 1'000'000;
    const uint64_t wanted = lateness + lateness / 4;
    const uint64_t next = std::max(wanted, margin - margin / 32);
    return std::clamp(next, least, most);
}
