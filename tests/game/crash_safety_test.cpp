// A game killed while it saves: the ranking file is always a whole file, the old one or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/ranking.h"
#include "platform/profile/profile.h"
#include "tests/support/scratch_dir.h"

namespace {

// Lines of other programs around the ranking, which every save must keep.
const std::string kHead = "; shared file\r\n[Before]\r\n  a = 1\r\n\r\n";
const std::string kTail = "; end\r\n[After]\nz=26\n";

struct Scores {
    uint32_t best[3];
    bool operator==(const Scores&) const = default;
};

std::string Render(const Scores& s) {
    std::string text = kHead + "[Ranking]\r\n";
    for (int i = 0; i < 3; ++i) {
        text +=
            "ten_" + std::to_string(i + 1) + "=" + std::to_string(static_cast<int32_t>(s.best[i])) + "\r\n";
    }
    return text + kTail;
}

// The saver: each round reads the file and saves a score one above the best, so that every save moves the
// file on to a state that can be foretold from the one before.
[[noreturn]] void SaveForever() {
    for (;;) {
        Ranking ranking{};
        ranking.Load();
        ranking.current = static_cast<int32_t>(ranking.best[0] + 1);
        ranking.Save();
    }
}

// The states the file passes through from `from`, one per whole save (the three keys reach the file
// together), until one equals `seen` (true) or its best score has gone past that of `seen` (false).
bool Reachable(Scores from, const Scores& seen) {
    Scores state = from;
    while (!(state == seen)) {
        if (state.best[0] > seen.best[0]) return false;
        InsertScore(state.best, state.best[0] + 1);
    }
    return true;
}

bool IsTemporaryName(const std::string& name) {
    const std::string prefix = ".Karvun.dat.tmp-";
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

class CrashSafetyTest : public TempDirTest {};

TEST_F(CrashSafetyTest, KilledWhileSavingLeavesAWholeFile) {
    constexpr int kKills = 1000;
    const unsigned seed = 20240601;
    std::mt19937 rng(seed);
    Scores state{{2, 1, 0}};
    WriteBytes("Karvun.dat", Render(state));

    int killsWithTemporary = 0;
    int killsMidSave = 0;  // files holding only some of one save's keys
    const uint32_t firstBest = state.best[0];
    std::vector<std::string> previousTemporaries;
    for (int round = 0; round < kKills; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) SaveForever();
        // Most kills land inside a save: one takes a few milliseconds, mostly waiting for the disk.
        usleep(static_cast<useconds_t>(rng() % 12000));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself, status " << status;

        Ranking loaded{};
        loaded.Load();
        const Scores seen{{loaded.best[0], loaded.best[1], loaded.best[2]}};
        ASSERT_EQ(ReadBytes("Karvun.dat"), Render(seen)) << "kill " << round << ", seed " << seed;
        ASSERT_TRUE(Reachable(state, seen))
            << "kill " << round << ": " << seen.best[0] << " " << seen.best[1] << " " << seen.best[2]
            << " does not follow " << state.best[0] << " " << state.best[1] << " " << state.best[2];
        state = seen;
        killsMidSave += (seen.best[1] + 1 != seen.best[0] || seen.best[2] + 1 != seen.best[1]) ? 1 : 0;
        std::vector<std::string> temporaries;
        for (const std::string& name : ListDir(".")) {
            // A killed saver leaves its lock file too, which the next copy uses.
            if (name == "Karvun.dat" || name == ".Karvun.dat.lock") continue;
            ASSERT_TRUE(IsTemporaryName(name)) << "unexpected file " << name;
            temporaries.push_back(name);
        }
        for (const std::string& name : temporaries) {
            const bool isNew = std::find(previousTemporaries.begin(), previousTemporaries.end(), name) ==
                               previousTemporaries.end();
            killsWithTemporary += isNew ? 1 : 0;
        }
        previousTemporaries = temporaries;
    }
    // One more save, as the next start of the game makes, clears what the killed savers left.
    Ranking ranking{};
    ranking.Load();
    ranking.Save();
    ReleaseProfileLockFiles();  // as the game's exit does
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});

    // The kills must have hit the windows that matter, or the test proved nothing.
    EXPECT_GT(state.best[0], firstBest + 100) << "the savers barely saved";
    EXPECT_EQ(killsMidSave, 0) << "a save was seen half done";
    EXPECT_GT(killsWithTemporary, 10) << "no kill fell between writing a temporary and renaming it";
    RecordProperty("kills_mid_save", killsMidSave);
    RecordProperty("kills_with_temporary", killsWithTemporary);
    RecordProperty("saves", static_cast<int>(state.best[0] - firstBest));
}

}  // namespace
