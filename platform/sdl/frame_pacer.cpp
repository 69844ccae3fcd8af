// The frame pacer: deadlines on a fixed 60 Hz grid, a sleep, then a short yield loop for precision.
#include "platform/sdl/frame_pacer.h"

#include <SDL.h>

#include <thread>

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

void PaceFrame(FramePacer& pacer) {
    if (pacer.ticksPerSecond == 0) pacer.ticksPerSecond = SDL_GetPerformanceFrequency();
    const uint64_t deadline = NextDeadline(pacer, SDL_GetPerformanceCounter());
    // Sleep to about 1-2 ms before the deadline: the scheduler's wake-up is late by up to a millisecond.
    const uint64_t margin = pacer.ticksPerSecond / 1000 * 2;
    uint64_t now = SDL_GetPerformanceCounter();
    if (deadline > now + margin) {
        const uint64_t sleepMs = (deadline - now - margin) * 1000 / pacer.ticksPerSecond + 1;
        SDL_Delay(static_cast<Uint32>(sleepMs));
    }
    while (SDL_GetPerformanceCounter() < deadline)
        std::this_thread::yield();
}
