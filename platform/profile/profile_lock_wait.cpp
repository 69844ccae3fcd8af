// The bounded wait for a profile file's lock, the same on every system: a holder that never lets go (a copy
// of the game stopped in a debugger, or with Ctrl-Z, in the middle of a save) stalls another copy for a
// moment once in a run, not for ever and not at every save, and an end signal ends the wait at once.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"

namespace {

// A wait in the system's queue of waiters, on a handle of its own to the same open file, so that other
// waiters keep their turns, and so that a caller who stops waiting can go on while the wait goes on: a lock
// taken after that is let go at once.
struct QueuedWait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;  // the wait is over, the lock taken or not
    bool locked = false;
    bool abandoned = false;  // the caller went on without it
};

constexpr auto kSlice = std::chrono::milliseconds(10);  // how soon an end signal is seen

int (*g_endCount)() = nullptr;
// Once a wait has been given up on, this run tries the lock without waiting: a holder that kept it two
// seconds keeps it, most likely, for the next save too.
bool g_gaveUpWaiting = false;
bool g_said = false;  // the one line about going on without the lock has been written

int EndCount() {
    return g_endCount != nullptr ? g_endCount() : 0;
}

}  // namespace

void SetProfileLockEndCount(int (*count)()) {
    g_endCount = count;
}

namespace {

void SayOnce(const char* lockPath, const char* what) {
    if (g_said) return;
    g_said = true;
    std::fprintf(stderr, "karvun: %s: %s\n", lockPath, what);
}

}  // namespace

// MENDED(lock-wait): a copy that kept the lock (stopped in the middle of a save) held every other copy up for
// as long as it stayed stopped: no window at the start, and at the end a process deaf to end signals. Then
// each load and save of a run waited its two seconds again (the window came after three), and the end's save
// waited after an end signal; now one wait per run, none once the game is told to end, and one line.
LockWait LockWithin(std::intptr_t handle, bool exclusive, const char* lockPath, std::intptr_t& waited) {
    waited = -1;
    switch (TryLockHandle(handle, exclusive)) {
        case LockTry::Locked:
            return LockWait::Locked;
        case LockTry::Failed:
            return LockWait::Failed;
        case LockTry::Busy:
            break;
    }
    if (EndCount() != 0) {
        SayOnce(lockPath,
                "held by another copy of the game; the game is ending, so it saves at once without the lock");
        g_gaveUpWaiting = true;
        return LockWait::Ended;
    }
    if (g_gaveUpWaiting) return LockWait::TimedOut;  // said at the first
    const std::intptr_t own = DuplicateLockHandle(handle);
    if (own == -1) return LockWait::Failed;
    const auto wait = std::make_shared<QueuedWait>();
    try {
        std::thread([wait, own, exclusive] {
            const bool locked = WaitLockHandle(own, exclusive);
            std::unique_lock<std::mutex> hold(wait->mutex);
            wait->finished = true;
            wait->locked = locked;
            if (wait->abandoned) {
                hold.unlock();
                CloseLockHandle(own);  // lets the late lock go
                return;
            }
            wait->done.notify_one();
        }).detach();
    } catch (const std::system_error&) {
        CloseLockHandle(own);
        return LockWait::Failed;
    }
    const int signals = EndCount();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMs);
    std::unique_lock<std::mutex> hold(wait->mutex);
    LockWait result = LockWait::TimedOut;
    for (;;) {
        if (wait->finished) {
            if (!wait->locked) {
                CloseLockHandle(own);
                return LockWait::Failed;
            }
            waited = own;  // the lock was taken through it: it stays open as long as the lock is held
            return LockWait::Locked;
        }
        if (EndCount() != signals) {
            result = LockWait::Ended;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        wait->done.wait_for(hold, kSlice);
    }
    wait->abandoned = true;
    hold.unlock();
    g_gaveUpWaiting = true;
    if (result == LockWait::Ended) {
        SayOnce(lockPath, "the wait for another copy of the game was ended; going on without the lock");
    } else {
        static_assert(kLockWaitMs == 2000, "the line below says how long");
        SayOnce(
            lockPath,
            "held by another copy of the game for 2 s; going on without the lock, and this run waits for it "
            "no more");
    }
    return result;
}
