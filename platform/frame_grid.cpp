// The 60 Hz deadline grid: deadlines reckoned from the origin of the current run of frames.
#include "platform/frame_grid.h"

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
