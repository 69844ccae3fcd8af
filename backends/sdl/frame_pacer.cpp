// The frame pacer: deadlines on the shared 60 Hz grid of the monotonic clock, each waited out by an absolute
// sleep and, for a frame that is seen, a spin as long as the sleeps' wake-ups have lately been late.
#include "backends/sdl/frame_pacer.h"

#include <sys/prctl.h>
#include <time.h>

#include <cerrno>

namespace {

constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

uint64_t Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * kNanosecondsPerSecond + static_cast<uint64_t>(now.tv_nsec);
}

void SleepUntil(uint64_t when) {
    timespec until{};
    until.tv_sec = static_cast<time_t>(when / kNanosecondsPerSecond);
    until.tv_nsec = static_cast<long>(when % kNanosecondsPerSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace

void PaceFrame(FramePacer& pacer, bool shown) {
    // The kernel may otherwise end a sleep up to 50 microseconds late to group wake-ups.
    static const bool exactTimers = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    (void)exactTimers;
    // The spin's length, from the lateness of the wake-ups so far (a start at the largest).
    static uint64_t margin = kMaxSpinMicroseconds * 1000;
    pacer.ticksPerSecond = kNanosecondsPerSecond;
    const uint64_t deadline = NextDeadline(pacer, Now());
    if (!shown) {
        SleepUntil(deadline);  // nobody sees when a hidden frame ends
        return;
    }
    if (deadline > margin && Now() < deadline - margin) {
        const uint64_t wake = deadline - margin;
        SleepUntil(wake);
        const uint64_t woke = Now();
        margin = NextSpinMargin(margin, woke > wake ? woke - wake : 0, kNanosecondsPerSecond);
    }
    while (Now() < deadline) {
    }
}
