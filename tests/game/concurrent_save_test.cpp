// Several copies of the game saving to one ranking file at once: no score lost, no read of a ranking that
// no copy wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/ranking.h"
#include "platform/profile/profile.h"
#include "tests/platform/profile/write_key.h"
#include "tests/support/scratch_dir.h"

namespace {

using Scores = std::array<uint32_t, 3>;

std::string RankingFile(const Scores& s) {
    return "[Ranking]\r\nten_1=" + std::to_string(s[0]) + "\r\nten_2=" + std::to_string(s[1]) +
           "\r\nten_3=" + std::to_string(s[2]) + "\r\n";
}

// What one copy saw: every ranking it loaded and every ranking it saved, with the score it saved.
struct Seen {
    std::vector<Scores> loaded;
    std::vector<std::pair<uint32_t, Scores>> saved;
};

// One copy: rounds of a start (Load) and a game's end (Save) with its own scores, copy + 1, copy + 1 +
// copies, ... so that every score is a different number. Writes what it saw to log.
[[noreturn]] void SaveInLoop(int copy, int copies, int rounds, const std::string& log) {
    std::ofstream out(log);
    for (int round = 0; round < rounds; ++round) {
        Ranking ranking{};
        ranking.Load();
        out << "L " << ranking.best[0] << ' ' << ranking.best[1] << ' ' << ranking.best[2] << '\n';
        ranking.current = round * copies + copy + 1;
        ranking.Save();
        out << "S " << ranking.current << ' ' << ranking.best[0] << ' ' << ranking.best[1] << ' '
            << ranking.best[2] << '\n';
    }
    out.close();
    ReleaseProfileLockFiles();  // as the game's exit does
    _exit(out ? 0 : 1);
}

Seen ReadLog(const std::string& log) {
    Seen seen;
    std::ifstream in(log);
    std::string kind;
    while (in >> kind) {
        Scores s{};
        uint32_t score = 0;
        if (kind == "S") in >> score;
        in >> s[0] >> s[1] >> s[2];
        if (kind == "L") seen.loaded.push_back(s);
        if (kind == "S") seen.saved.push_back({score, s});
    }
    return seen;
}

class ConcurrentSaveTest : public TempDirTest, public ::testing::WithParamInterface<int> {};

TEST_P(ConcurrentSaveTest, NoScoreLostAndEveryReadAWrittenRanking) {
    const int copies = GetParam();
    constexpr int kRounds = 100;
    const Scores start{0, 0, 0};
    WriteBytes("Karvun.dat", RankingFile(start));
    std::vector<pid_t> children;
    for (int copy = 0; copy < copies; ++copy) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) SaveInLoop(copy, copies, kRounds, "log-" + std::to_string(copy));
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    std::set<Scores> written{start};
    std::vector<Seen> seen;
    for (int copy = 0; copy < copies; ++copy) {
        seen.push_back(ReadLog("log-" + std::to_string(copy)));
        ASSERT_EQ(seen.back().saved.size(), static_cast<size_t>(kRounds));
        for (const auto& [score, s] : seen.back().saved)
            written.insert(s);
    }
    for (const Seen& one : seen) {
        for (const Scores& s : one.loaded) {
            EXPECT_TRUE(written.count(s) == 1)
                << "loaded " << s[0] << " " << s[1] << " " << s[2] << ", which no copy wrote";
        }
        // Each save put its score into a ranking that a copy had written, the one the file held.
        for (const auto& [score, s] : one.saved) {
            const bool fromWritten =
                std::any_of(written.begin(), written.end(), [&, sc = score](Scores base) {
                    InsertScore(base.data(), sc);
                    return base == s;
                });
            EXPECT_TRUE(fromWritten) << "saved " << s[0] << " " << s[1] << " " << s[2] << " with " << score;
        }
    }
    // The file ends with the three best of every score saved.
    const uint32_t top = static_cast<uint32_t>(kRounds * copies);
    const Scores best{top, top - 1, top - 2};
    EXPECT_EQ(ReadBytes("Karvun.dat"), RankingFile(best));
    EXPECT_EQ(ListDir(".").size(), static_cast<size_t>(copies) + 1) << "a temporary or lock was left";
}

INSTANTIATE_TEST_SUITE_P(Copies, ConcurrentSaveTest, ::testing::Values(2, 4),
                         [](const auto& param) { return std::to_string(param.param) + "Copies"; });

class UnlockedWritesTest : public TempDirTest {};

// Copies writing one file at once without the lock, as files other than the ranking are written: every
// write goes through, and no temporary is left. (The Windows file layer passes the same test.)
TEST_F(UnlockedWritesTest, EveryWriteGoesThrough) {
    constexpr int kCopies = 4;
    constexpr int kRounds = 200;
    std::vector<pid_t> children;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string key = "copy" + std::to_string(copy);
            int failed = 0;
            for (int round = 0; round < kRounds; ++round) {
                failed +=
                    WriteKey("Writes", key.c_str(), std::to_string(round).c_str(), "./unlocked.ini") ? 0 : 1;
            }
            _exit(failed > 100 ? 100 : failed);
        }
        children.push_back(pid);
    }
    int failed = 0;
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        failed += WEXITSTATUS(status);
    }
    EXPECT_EQ(failed, 0) << "writes failed";
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"unlocked.ini"});
}

class StoppedSaveTest : public TempDirTest {};

bool HasTemporary() {
    for (const std::string& name : ListDir(".")) {
        if (name.rfind(".Karvun.dat.tmp-", 0) == 0) return true;
    }
    return false;
}

// True when process pid waits for a flock: /proc/locks lists each waiter as "N: -> FLOCK ... PID ...".
bool WaitsOnAFlock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string wanted = " " + std::to_string(pid) + " ";
    while (std::getline(locks, line))
        if (line.find(" -> FLOCK ") != std::string::npos && line.find(wanted) != std::string::npos)
            return true;
    return false;
}

// One copy is stopped in the middle of a save, its temporary written but not yet renamed, while another
// copy saves: the stopped copy's save must still go through when it goes on, and the other's as well.
TEST_F(StoppedSaveTest, CopyStoppedMidSaveKeepsItsSave) {
    WriteBytes("Karvun.dat", RankingFile({0, 0, 0}));
    // The slowed copy saves 1, 2, 3, ... and checks after each save that its score is in the file, until
    // told to stop by a file "stop".
    const pid_t slowed = fork();
    ASSERT_GE(slowed, 0);
    if (slowed == 0) {
        for (uint32_t score = 1;; ++score) {
            Ranking ranking{};
            ranking.Load();
            ranking.current = static_cast<int32_t>(score);
            ranking.Save();
            Ranking after{};
            after.Load();
            if (std::find(after.best, after.best + 3, score) == after.best + 3)
                _exit(1);  // the save was lost
            if (access("stop", F_OK) == 0) _exit(0);
        }
    }
    // Stop it at a moment when its temporary is in the directory.
    bool caught = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!caught && std::chrono::steady_clock::now() < deadline) {
        if (!HasTemporary()) continue;
        kill(slowed, SIGSTOP);
        caught = HasTemporary();
        if (!caught) kill(slowed, SIGCONT);
    }
    ASSERT_TRUE(caught) << "the saver was never stopped with its temporary in place";

    // The other copy saves a score above all of the stopped copy's while the stopped copy is still stopped.
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        Ranking ranking{};
        ranking.Load();
        ranking.current = 1000000000;
        ranking.Save();
        _exit(0);
    }
    // It waits on the lock that the stopped copy holds: the kernel lists it among the blocked flocks.
    bool blocked = false;
    const auto lockDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!blocked && std::chrono::steady_clock::now() < lockDeadline) {
        blocked = WaitsOnAFlock(other);
        if (!blocked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(blocked) << "the other copy never waited on the lock";
    int status = 0;
    EXPECT_EQ(waitpid(other, &status, WNOHANG), 0) << "the other copy saved while the lock was held";
    WriteBytes("stop", "");
    kill(slowed, SIGCONT);
    ASSERT_EQ(waitpid(slowed, &status, 0), slowed);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stopped copy lost its save";
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Ranking final{};
    final.Load();
    EXPECT_EQ(final.best[0], 1000000000u) << "the other copy's save was lost";
    EXPECT_FALSE(HasTemporary());
}

}  // namespace
