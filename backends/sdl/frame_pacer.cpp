// The frame pacer: deadlines on the shared 60 Hz grid of the monotonic clock, each waited out by an absolute
// sleep.
#include "backends/sdl/frame_pacer.h"

#include <time.h>

#include <cerrno>

void PaceFrame(FramePacer& pacer) {
    constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;
    pacer.ticksPerSecond = kNanosecondsPerSecond;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t deadline = NextDeadline(pacer, static_cast<uint64_t>(now.tv_sec) * kNanosecondsPerSecond +
                                                      static_cast<uint64_t>(now.tv_nsec));
    // An absolute sleep on the monotonic clock wakes within tens of microseconds of the deadline, so the
    // frame needs no busy wait, and a late wake-up never shifts the frames after it.
    timespec until{};
    until.tv_sec = static_cast<time_t>(deadline / kNanosecondsPerSecond);
    until.tv_nsec = static_cast<long>(deadline % kNanosecondsPerSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}
