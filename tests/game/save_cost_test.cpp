// What a save costs the disk: one that changes no byte of the ranking file writes nothing at all, and the
// temporaries of killed saves are looked for once in each process, not at every save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/ranking.h"
#include "platform/profile/profile.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string kStored = "; kept as it is\r\n[Ranking]\r\nten_1=500\r\nten_2=300\r\nten_3=100\r\n";

struct SaveCase {
    const char* name;
    int32_t score;
    bool writes;  // whether the save changes the file
    std::string after;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

const SaveCase kSaveCases[] = {
    {"NoScore", 0, false, kStored},
    {"BelowTheThree", 99, false, kStored},
    {"EqualToTheThirdGoesBelowIt", 100, false, kStored},
    {"JoinsTheThree", 101, true, "; kept as it is\r\n[Ranking]\r\nten_1=500\r\nten_2=300\r\nten_3=101\r\n"},
};

class SaveCostTest : public TempDirTest, public ::testing::WithParamInterface<SaveCase> {};

// The file's times are set far in the past, so that any write, replacement or change of mode would show.
TEST_P(SaveCostTest, OnlyASaveThatChangesTheFileWritesIt) {
    const SaveCase& c = GetParam();
    WriteBytes("Karvun.dat", kStored);
    const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "Karvun.dat", past, 0), 0);
    struct stat before {};
    ASSERT_EQ(stat("Karvun.dat", &before), 0);

    Ranking ranking{};
    ranking.Load();
    ranking.current = c.score;
    ranking.Save();

    struct stat after {};
    ASSERT_EQ(stat("Karvun.dat", &after), 0);
    EXPECT_EQ(ReadBytes("Karvun.dat"), c.after);
    EXPECT_EQ(after.st_ino == before.st_ino && after.st_mtim.tv_sec == before.st_mtim.tv_sec, !c.writes)
        << "inode " << before.st_ino << " -> " << after.st_ino << ", modified at " << after.st_mtim.tv_sec;
    ReleaseProfileLockFiles();  // as the game's exit does
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveCostTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& param) { return std::string(param.param.name); });

class StaleCleanUpTest : public TempDirTest {};

// A temporary that a killed save left: its name, and bytes that must never be read as the ranking.
constexpr const char* kStale = ".Karvun.dat.tmp-Xy12Zw";

// The first save of a process clears what killed saves left; its later saves do not look again, and the
// next process's first save clears what was left meanwhile.
TEST_F(StaleCleanUpTest, OncePerProcessAtTheFirstSave) {
    WriteBytes("Karvun.dat", kStored);
    WriteBytes(kStale, "[Ranking]\r\nten_1=666\r\n");
    const ChildResult first = RunInChild(
        [] {
            Ranking ranking{};
            ranking.Load();
            ranking.Save();  // changes nothing, and clears
            if (access(kStale, F_OK) == 0) return 1;
            WriteBytes(kStale, "[Ranking]\r\nten_1=666\r\n");
            ranking.current = 900;
            ranking.Save();  // a real save, which does not look again
            ReleaseProfileLockFiles();
            return access(kStale, F_OK) == 0 ? 0 : 2;
        },
        false);
    ASSERT_TRUE(first.exited);
    EXPECT_EQ(first.status, 0)
        << "1: the first save left the stale temporary, 2: the second save looked again";
    EXPECT_EQ(ReadBytes("Karvun.dat"),
              "; kept as it is\r\n[Ranking]\r\nten_1=900\r\nten_2=500\r\nten_3=300\r\n");

    const ChildResult second = RunInChild(
        [] {
            Ranking ranking{};
            ranking.Load();
            ranking.Save();
            ReleaseProfileLockFiles();
            return access(kStale, F_OK) == 0 ? 1 : 0;
        },
        false);
    ASSERT_TRUE(second.exited);
    EXPECT_EQ(second.status, 0) << "the next process's first save left the stale temporary";
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});
}

class KnownFileTest : public TempDirTest {};

// A save takes the bytes it knew from the last read where the file is unchanged; another copy's change must
// be seen all the same, however soon after that read it comes and even where it keeps the file's inode and
// size (a write in place, as in a directory the game may not write): each round changes the file right after
// a load, before the save.
TEST_F(KnownFileTest, AChangeInPlaceRightAfterARead) {
    for (int round = 0; round < 200; ++round) {
        const std::string before =
            "[Ranking]\r\nten_1=5" + std::to_string(100 + round % 800) + "\r\nten_2=0\r\nten_3=0\r\n";
        const std::string after =
            "[Ranking]\r\nten_1=6" + std::to_string(100 + round % 800) + "\r\nten_2=0\r\nten_3=0\r\n";
        WriteBytes("Karvun.dat", before);
        Ranking ranking{};
        ranking.Load();
        ASSERT_EQ(ranking.best[0], static_cast<uint32_t>(5100 + round % 800));
        WriteBytes("Karvun.dat", after);  // the same inode and size
        ranking.current = 7;
        ranking.Save();
        ASSERT_EQ(ranking.best[0], static_cast<uint32_t>(6100 + round % 800)) << "round " << round;
        ASSERT_EQ(ReadBytes("Karvun.dat"),
                  "[Ranking]\r\nten_1=6" + std::to_string(100 + round % 800) + "\r\nten_2=7\r\nten_3=0\r\n")
            << "round " << round;
    }
}

// The lock's file is opened once in a run and stays, the same file, from save to save; the copy's exit
// removes it where no other copy holds it.
TEST_F(KnownFileTest, TheLockFileIsOpenedOnceAndGoesAtTheExit) {
    WriteBytes("Karvun.dat", kStored);
    const ChildResult child = RunInChild(
        [] {
            Ranking ranking{};
            ranking.Load();
            struct stat first {};
            if (stat(".Karvun.dat.lock", &first) != 0) return 1;
            for (int32_t score = 1; score <= 50; ++score) {
                ranking.current = score * 10;
                ranking.Save();
                struct stat now {};
                if (stat(".Karvun.dat.lock", &now) != 0 || now.st_ino != first.st_ino) return 2;
            }
            std::exit(0);  // as the game ends, with its exit handlers
        },
        false);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0) << "1: no lock file while running, 2: another lock file at a later save";
    EXPECT_EQ(ReadBytes("Karvun.dat"),
              "; kept as it is\r\n[Ranking]\r\nten_1=500\r\nten_2=500\r\nten_3=490\r\n");
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"}) << "the lock file was left at the exit";
}

}  // namespace
