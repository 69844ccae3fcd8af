// Files the ranking cannot use or write: the game goes on and loses nothing of the file, and each save that
// fails says so in one line, with the file, why, and the score it could not keep.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "game/ranking.h"
#include "platform/profile/profile.h"
#include "tests/game/start_up.h"
#include "tests/platform/profile/write_key.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string kStored = "; best scores\r\n[Ranking]\r\nten_1=500\r\nten_2=300\r\nten_3=100\r\n";

// What a game does with its file: the start-up load and save, then a save with a new best score. The result
// is 0 when every write reported failure, 1 when one claimed success, 2 when the start-up load did not give
// firstBest.
int PlayAndSave(uint32_t firstBest = 500) {
    Ranking ranking = StartUp();
    if (ranking.best[0] != firstBest) return 2;
    ranking.current = 900;
    ranking.Save();
    const int result = WriteKey("Ranking", "ten_1", "1", kRankingFile) ? 1 : 0;
    ReleaseProfileLockFiles();  // as the game's exit does
    return result;
}

struct UnwritableCase {
    const char* name;
    mode_t fileMode;  // 0: no file
    mode_t dirMode;
    uint32_t firstBest;  // as the game reads it
    std::string said;    // on stderr
};

// The line of a failed save that held a new score, and of one that held none.
std::string ScoreLost(int score, const std::string& why) {
    return "karvun: the score " + std::to_string(score) + " could not be saved in ./Karvun.dat: " + why +
           "\n";
}
std::string RankingLost(const std::string& why) {
    return "karvun: the ranking could not be saved in ./Karvun.dat: " + why + "\n";
}

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

// Run as a user the modes bind (nobody, when the tests run as root).
// The start-up save changes nothing of a whole ranking file, and writes nothing: only the new score's save
// fails there.
const UnwritableCase kUnwritableCases[] = {
    // The directory alone would allow a replacement.
    {"ReadOnlyFile", 0444, 0777, 500, ScoreLost(900, "Permission denied")},
    // (A writable file in a read-only directory is written in place: see the save permissions.)
    {"ReadOnlyDirectoryWithoutFile", 0, 0555, 0,
     RankingLost("Permission denied") + ScoreLost(900, "Permission denied")},
    // What cannot be read cannot be kept: it is not replaced.
    {"UnreadableFile", 0222, 0777, 0,
     RankingLost("it cannot be read: Permission denied") +
         ScoreLost(900, "it cannot be read: Permission denied")},
};

class UnwritableTest : public TempDirTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableTest, GameGoesOnAndTheFileStaysAsItWas) {
    const UnwritableCase& c = GetParam();
    if (c.fileMode != 0) {
        WriteBytes("Karvun.dat", kStored);
        ASSERT_EQ(chmod("Karvun.dat", c.fileMode), 0);
    }
    ASSERT_EQ(chmod(".", c.dirMode), 0);
    const ChildResult child = RunInChild([&c] { return PlayAndSave(c.firstBest); }, true);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0) << "1: a write claimed success, 2: the start-up load read wrong scores";
    EXPECT_EQ(child.out, c.said);
    if (c.fileMode != 0) {
        EXPECT_EQ(ReadBytes("Karvun.dat"), kStored);
        EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});
    } else {
        EXPECT_TRUE(ListDir(".").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableTest, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A file system with no room left: the temporary cannot be written, so the old file stays.
class FullDiskTest : public TempDirTest {};

TEST_F(FullDiskTest, FileSizeLimitKeepsTheOldFile) {
    WriteBytes("Karvun.dat", kStored);
    const ChildResult child = RunInChild(
        [] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{32, 32};  // smaller than any ranking file with three keys
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
            return PlayAndSave();
        },
        false);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0) << "a write claimed success";
    EXPECT_EQ(child.out, ScoreLost(900, "File too large"));
    EXPECT_EQ(ReadBytes("Karvun.dat"), kStored);
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});
}

TEST_F(FullDiskTest, FullFileSystemKeepsTheOldFile) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    ASSERT_EQ(mkdir("disk", 0755), 0);
    if (mount("tmpfs", "disk", "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    struct Unmount {
        ~Unmount() { umount2((std::filesystem::path(dir) / "disk").c_str(), MNT_DETACH); }
        std::string dir;
    } unmount{dir_};
    std::filesystem::current_path("disk");
    WriteBytes("Karvun.dat", kStored);
    {
        // Fill every last byte.
        const int fd = open("filler", O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        while (write(fd, "x", 1) > 0) {
        }
        close(fd);
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlayAndSave(), 0) << "a write claimed success";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ScoreLost(900, "No space left on device"));
    EXPECT_EQ(ReadBytes("Karvun.dat"), kStored);
    EXPECT_EQ(ListDir("."), (std::vector<std::string>{"Karvun.dat", "filler"}));

    // With room again the same save goes through: the failure above was the full disk.
    ASSERT_EQ(unlink("filler"), 0);
    EXPECT_EQ(PlayAndSave(), 1);
    EXPECT_EQ(ReadBytes("Karvun.dat"), "; best scores\r\n[Ranking]\r\nten_1=1\r\nten_2=500\r\nten_3=300\r\n");
    std::filesystem::current_path(dir_);
}

// Files that are no ranking file at all.
class StrangeFileTest : public TempDirTest {
protected:
    // Loads and saves as a game does; expects said on stderr, and nothing on stdout.
    Ranking LoadAndSave(int32_t score, const std::string& said = "") {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Ranking ranking{};
        ranking.Load();
        ranking.current = score;
        ranking.Save();
        ReleaseProfileLockFiles();  // as the game's exit does
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), said);
        return ranking;
    }
};

TEST_F(StrangeFileTest, HugeFileReadsAsMissingAndIsKept) {
    std::string huge = kStored;
    huge.resize(10u << 20, 'z');
    WriteBytes("Karvun.dat", huge);
    const auto start = std::chrono::steady_clock::now();
    const Ranking ranking =
        LoadAndSave(42, ScoreLost(42, "it is larger than 1 MiB, more than the game ever writes"));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(ranking.best[0], 42u);
    EXPECT_EQ(ranking.best[1], 0u);
    EXPECT_TRUE(ReadBytes("Karvun.dat") == huge) << "the huge file was changed";
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
}

TEST_F(StrangeFileTest, AbsurdLineIsReadByTheRules) {
    // Just under the size limit: one value of almost a mebibyte of digits.
    std::string file = "[Ranking]\r\nten_2=";
    file.append((1u << 20) - file.size() - 20, '9');
    file += "\r\nten_3=7\r\n";
    WriteBytes("Karvun.dat", file);
    const Ranking ranking = LoadAndSave(0);
    EXPECT_EQ(ranking.best[1], 2147483647u);
    EXPECT_EQ(ranking.best[2], 7u);
    EXPECT_EQ(ReadBytes("Karvun.dat"), "[Ranking]\r\nten_2=2147483647\r\nten_3=7\r\nten_1=0\r\n");
}

TEST_F(StrangeFileTest, SaveNeverMakesAFileTheReaderRefuses) {
    // Just under the size limit, with room for new values but not for the two missing keys.
    std::string file = "[Ranking]\r\nten_1=500\r\n; ";
    file.append((1u << 20) - file.size() - 8, '#');
    file += "\r\n";
    WriteBytes("Karvun.dat", file);
    const Ranking saved =
        LoadAndSave(900, ScoreLost(900, "it would grow past 1 MiB, more than the game reads"));
    EXPECT_EQ(saved.best[0], 900u);
    EXPECT_TRUE(ReadBytes("Karvun.dat") == file) << "the file grew past what the reader takes";
    Ranking loaded{};
    loaded.Load();
    EXPECT_EQ(loaded.best[0], 500u) << "the stored ranking became unreadable";
}

TEST_F(StrangeFileTest, GarbageIsKeptAndTheScoresReadBack) {
    // Random bytes, drawn mostly from the characters that shape a profile file.
    const std::string alphabet = std::string("[]=; \t\r\n\0\x1A\xEF\xBB\xBF", 13) + "Rankingten_123\"'";
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::mt19937 rng(seed);
        std::string garbage(rng() % 3000, '\0');
        for (char& c : garbage) {
            c = (seed % 2 == 0) ? static_cast<char>(rng()) : alphabet[rng() % alphabet.size()];
        }
        WriteBytes("Karvun.dat", garbage);
        const Ranking saved = LoadAndSave(static_cast<int32_t>(seed));
        const std::string after = ReadBytes("Karvun.dat").value_or("");
        Ranking loaded{};
        loaded.Load();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(loaded.best[i], saved.best[i]) << "seed " << seed;
        // A save that changes no score leaves the file exactly as it is.
        LoadAndSave(0);
        EXPECT_TRUE(ReadBytes("Karvun.dat") == after) << "seed " << seed;
        if (HasFailure()) break;
    }
}

TEST_F(StrangeFileTest, DirectoryInThePlaceOfTheFile) {
    ASSERT_EQ(mkdir("Karvun.dat", 0755), 0);
    const Ranking ranking = LoadAndSave(5, ScoreLost(5, "it is not a regular file"));
    EXPECT_EQ(ranking.best[0], 5u);
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});
    EXPECT_TRUE(ListDir("Karvun.dat").empty());
}

TEST_F(StrangeFileTest, FifoInThePlaceOfTheFileIsNotWaitedOn) {
    ASSERT_EQ(mkfifo("Karvun.dat", 0644), 0);
    // A blocking open would hang here.
    const Ranking ranking = LoadAndSave(5, ScoreLost(5, "it is not a regular file"));
    EXPECT_EQ(ranking.best[0], 5u);
    struct stat info {};
    ASSERT_EQ(lstat("Karvun.dat", &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
