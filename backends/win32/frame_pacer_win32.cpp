// The Win32 frame pacer: deadlines on the shared 60 Hz grid of the performance counter, waited out on a
// high-resolution waitable timer and a spin as long as the timer's wake-ups have lately been late
// (NextSpinMargin), or by a short sleep and a yielding wait where Windows has no such timer.
#include "backends/win32/frame_pacer_win32.h"

#include "backends/win32/win32_objects.h"
#include "platform/frame_grid.h"

#include <mmsystem.h>

// Windows 10 1803's flag; older headers lack it, and older systems refuse it (the fallback below).
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

FramePacer g_grid;
uint64_t g_spin =
    0;  // how long before the deadline the timer's wait ends, in counter ticks; the rest is spun
HANDLE g_timer = nullptr;
bool g_timerPeriodSet = false;

uint64_t Now() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<uint64_t>(counter.QuadPart);
}

uint64_t TicksPerSecond() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<uint64_t>(frequency.QuadPart);
}

}  // namespace

void StartPacer() {
    g_grid = FramePacer{};
    g_grid.ticksPerSecond = TicksPerSecond();
    g_spin = kMaxSpinMicroseconds * g_grid.ticksPerSecond / 1'000'000;
    if (g_timer == nullptr)
        g_timer =
            CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    // Before Windows 10 1803 there is no high-resolution timer; Sleep then needs the 1 ms timer period, or it
    // would wake up to 15.6 ms late.
    if (g_timer == nullptr && !g_timerPeriodSet) g_timerPeriodSet = timeBeginPeriod(1) == TIMERR_NOERROR;
}

void PaceFrame() {
    const uint64_t now = Now();
    const uint64_t deadline = NextDeadline(g_grid, now);
    if (deadline <= now) return;
    const uint64_t ticks = deadline - now;
    const uint64_t spin = g_spin;
    if (g_timer != nullptr) {
        bool waited = ticks <= spin;
        if (!waited) {
            LARGE_INTEGER due;
            // Negative: relative, in units of 100 ns.
            due.QuadPart = -static_cast<LONGLONG>((ticks - spin) * 10'000'000 / g_grid.ticksPerSecond);
            waited = SetWaitableTimer(g_timer, &due, 0, nullptr, nullptr, FALSE) &&
                     WaitForSingleObject(g_timer, INFINITE) == WAIT_OBJECT_0;
            const uint64_t wake = deadline - spin;
            const uint64_t woke = Now();
            if (waited) g_spin = NextSpinMargin(g_spin, woke > wake ? woke - wake : 0, g_grid.ticksPerSecond);
        }
        if (waited) {
            while (Now() < deadline) {
            }
            return;
        }
    }
    // The fallback: sleep to within 2 ms of the deadline, then give the processor away until it is reached.
    const uint64_t milliseconds = ticks * 1000 / g_grid.ticksPerSecond;
    if (milliseconds > 2) Sleep(static_cast<DWORD>(milliseconds - 2));
    while (Now() < deadline)
        Sleep(0);
}

void StopPacer() {
    if (g_timer != nullptr) {
        CloseHandle(g_timer);
        g_timer = nullptr;
    }
    if (g_timerPeriodSet) {
        timeEndPeriod(1);
        g_timerPeriodSet = false;
    }
}

unsigned long long PacerMicroseconds() {
    const uint64_t ticks = Now();
    const uint64_t frequency = TicksPerSecond();
    return ticks / frequency * 1'000'000 + ticks % frequency * 1'000'000 / frequency;
}
