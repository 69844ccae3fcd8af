// A copy of the game that holds the ranking file's lock and does not let go (stopped with Ctrl-Z or in a
// debugger): another copy waits two seconds at most, or until an end signal, then goes on without the lock
// and says so in one line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "game/ranking.h"
#include "platform/end_requests.h"
#include "platform/profile/profile.h"
#include "tests/support/scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::string kStored = "[Ranking]\r\nten_1=500\r\nten_2=300\r\nten_3=100\r\n";
const std::string kWithNew = "[Ranking]\r\nten_1=900\r\nten_2=500\r\nten_3=300\r\n";
const std::string kTimedOut =
    "karvun: ./.Karvun.dat.lock: held by another copy of the game for 2 s; going on without the lock, and "
    "this run waits for it no "
    "more\n";
const std::string kEndingNow =
    "karvun: ./.Karvun.dat.lock: held by another copy of the game; the game is ending, so it saves at once "
    "without the lock\n";
const std::string kEnded =
    "karvun: ./.Karvun.dat.lock: the wait for another copy of the game was ended; going on without the "
    "lock\n";

// The exit status of a child that has ended (-1 when a signal ended it), or nothing while it runs.
std::optional<int> Ended(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits for the child to end, at most limit, and kills it past that: its exit status, or nothing when it
// had to be killed.
std::optional<int> WaitForChild(pid_t pid, milliseconds limit, bool killLate = true) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        if (const std::optional<int> status = Ended(pid)) return status;
        if (Clock::now() > deadline) break;
        std::this_thread::sleep_for(milliseconds(1));
    }
    if (killLate) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return std::nullopt;
}

// Sends what the child writes to stderr into the file child.err.
void StderrToFile() {
    const int fd = open("child.err", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(3);
    close(fd);
}

// The threads of a process: a copy that waits on the lock has one more.
size_t ThreadsOf(pid_t pid) {
    std::error_code error;
    size_t count = 0;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/task", error), end;
         !error && it != end; it.increment(error)) {
        ++count;
    }
    return count;
}

struct WaitCase {
    const char* name;
    ProfileLock::Mode held;  // by the other copy
    bool saves;              // the waiting copy saves 900; otherwise it loads
    bool endSignal;          // an end signal comes while it waits
    std::string said;
    std::string after;  // the file once it is done
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

const WaitCase kWaitCases[] = {
    {"StartUpLoadWaitsForASave", ProfileLock::Mode::Exclusive, false, false, kTimedOut, kStored},
    {"SaveWaitsForALoad", ProfileLock::Mode::Shared, true, false, kTimedOut, kWithNew},
    {"SaveWaitsForASave", ProfileLock::Mode::Exclusive, true, false, kTimedOut, kWithNew},
    {"EndSignalEndsTheWait", ProfileLock::Mode::Exclusive, true, true, kEnded, kWithNew},
};

class LockWaitTest : public TempDirTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(LockWaitTest, BoundedWaitThenOnWithoutTheLock) {
    const WaitCase& c = GetParam();
    WriteBytes("Karvun.dat", kStored);
    const ProfileLock held(kRankingFile, c.held);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        StderrToFile();
        if (c.endSignal) WatchEndSignals();
        Ranking ranking{};
        if (!c.saves) {
            ranking.Load();
            _exit(ranking.best[0] == 500 ? 0 : 1);
        }
        ranking.current = 900;
        ranking.Save();
        _exit(0);
    }
    const auto start = Clock::now();
    std::optional<int> status;
    if (c.endSignal) {
        // The signal is sent once the copy is seen waiting, and again now and then until it ends: one that
        // came before its wait began would end nothing.
        while (ThreadsOf(pid) < 2 && Clock::now() - start < milliseconds(1500))
            std::this_thread::sleep_for(milliseconds(1));
        const auto signalled = Clock::now();
        for (int i = 0; i < 40 && !status; ++i) {
            kill(pid, SIGTERM);
            status = WaitForChild(pid, milliseconds(25), false);
        }
        if (!status) status = WaitForChild(pid, milliseconds(6000));
        EXPECT_LT(Clock::now() - signalled, milliseconds(1000)) << "the signal did not end the wait";
    } else {
        status = WaitForChild(pid, milliseconds(8000));
        EXPECT_GE(Clock::now() - start, milliseconds(1900)) << "the copy did not wait for the lock";
    }
    ASSERT_TRUE(status.has_value()) << "the copy was still waiting after 8 s";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(ReadBytes("child.err"), c.said);
    EXPECT_EQ(ReadBytes("Karvun.dat"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockWaitTest, ::testing::ValuesIn(kWaitCases),
                         [](const auto& param) { return std::string(param.param.name); });

class LateLockTest : public TempDirTest {};

// A wait given up on goes on in the system's queue; when the holder lets go at last, that late lock is let
// go at once, so that the copy's next save takes the lock without waiting on itself.
TEST_F(LateLockTest, AWaitGivenUpOnLetsTheLateLockGo) {
    WriteBytes("Karvun.dat", kStored);
    std::optional<ProfileLock> held(std::in_place, kRankingFile, ProfileLock::Mode::Exclusive);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        StderrToFile();
        Ranking ranking{};
        ranking.best[0] = 500;
        ranking.current = 900;
        ranking.Save();  // waits, gives up, saves without the lock
        WriteBytes("gave-up", "");
        const auto deadline = Clock::now() + milliseconds(8000);
        while (access("let-go", F_OK) != 0) {
            if (Clock::now() > deadline) _exit(4);
            std::this_thread::sleep_for(milliseconds(1));
        }
        const auto start = Clock::now();
        ranking.current = 950;
        ranking.Save();
        _exit(Clock::now() - start < milliseconds(1000) ? 0 : 5);
    }
    const auto deadline = Clock::now() + milliseconds(8000);
    while (access("gave-up", F_OK) != 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    held.reset();
    WriteBytes("let-go", "");
    const std::optional<int> status = WaitForChild(pid, milliseconds(8000));
    ASSERT_TRUE(status.has_value()) << "the copy never ended";
    EXPECT_EQ(*status, 0) << "4: never told, 5: the second save waited";
    EXPECT_EQ(ReadBytes("child.err"), kTimedOut);
    EXPECT_EQ(ReadBytes("Karvun.dat"), "[Ranking]\r\nten_1=950\r\nten_2=900\r\nten_3=500\r\n");
}

// Runs body in a copy of the game (a child, its stderr into child.err) while this process holds the ranking's
// lock; the copy's exit status, or nothing when it was still running after 8 s.
std::optional<int> RunCopyWhileTheLockIsHeld(const std::function<int()>& body) {
    WriteBytes("Karvun.dat", kStored);
    const ProfileLock held(kRankingFile, ProfileLock::Mode::Exclusive);
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        StderrToFile();
        _exit(body());
    }
    return WaitForChild(pid, milliseconds(8000));
}

// Less than a wait for the lock, more than a few saves take on a loaded machine.
constexpr milliseconds kNoWait{1500};

// One wait in a run: the start's load waits its two seconds, and the saves after it (the start's, a new
// game's, the end's) try the lock and go on at once, with the one line said at the first.
TEST_F(LateLockTest, OnlyTheFirstHeldLockOfARunIsWaitedFor) {
    const std::optional<int> status = RunCopyWhileTheLockIsHeld([] {
        Ranking ranking{};
        const auto start = Clock::now();
        ranking.Load();
        if (Clock::now() - start < milliseconds(1900)) return 4;
        const auto saves = Clock::now();
        for (const int32_t score : {900, 950, 0}) {
            ranking.current = score;
            ranking.Save();
        }
        return Clock::now() - saves < kNoWait ? 0 : 5;
    });
    ASSERT_TRUE(status.has_value()) << "the copy was still waiting after 8 s";
    EXPECT_EQ(*status, 0) << "4: the load did not wait, 5: a save waited";
    EXPECT_EQ(ReadBytes("child.err"), kTimedOut);
    EXPECT_EQ(ReadBytes("Karvun.dat"), "[Ranking]\r\nten_1=950\r\nten_2=900\r\nten_3=500\r\n");
}

// Told to end, the game saves at once: a held lock is not waited for at all, and that is said in one line.
TEST_F(LateLockTest, AfterAnEndSignalTheSaveDoesNotWait) {
    const std::optional<int> status = RunCopyWhileTheLockIsHeld([] {
        WatchEndSignals();
        raise(SIGTERM);
        const auto start = Clock::now();
        Ranking ranking{};
        for (const int32_t score : {900, 0}) {
            ranking.current = score;
            ranking.Save();
        }
        return Clock::now() - start < kNoWait ? 0 : 5;
    });
    ASSERT_TRUE(status.has_value()) << "the copy was still waiting after 8 s";
    EXPECT_EQ(*status, 0) << "5: the save waited";
    EXPECT_EQ(ReadBytes("child.err"), kEndingNow);
    EXPECT_EQ(ReadBytes("Karvun.dat"), kWithNew);
}

}  // namespace
