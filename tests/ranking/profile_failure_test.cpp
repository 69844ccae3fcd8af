// Files the ranking cannot use or write: the game goes on, says nothing and loses nothing.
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
#include "platform/profile.h"
#include "tests/ranking/child_process.h"
#include "tests/ranking/temp_dir.h"

namespace {

const std::string kStored = "; best scores\r\n[Ranking]\r\nten_1=500\r\nten_2=300\r\nten_3=100\r\n";

// What a game does with its file: the start-up load and save, then a save with a new best score. The result
// is 0 when every write reported failure, 1 when one claimed success.
int PlayAndSave() {
    Ranking ranking{};
    ranking.current = 0;
    ranking.Load();
    ranking.Save();
    ranking.current = 900;
    ranking.Save();
    return WriteProfileString("Ranking", "ten_1", "1", kRankingFile) ? 1 : 0;
}

class UnwritableTest : public TempDirTest {};

TEST_F(UnwritableTest, ReadOnlyFileStaysAsItWas) {
    WriteBytes("Karvun.dat", kStored);
    ASSERT_EQ(chmod("Karvun.dat", 0444), 0);
    ASSERT_EQ(chmod(".", 0777), 0);  // the directory would allow a replacement
    const ChildResult child = RunInChild(PlayAndSave, true);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0) << "a write claimed success";
    EXPECT_EQ(child.out, "");
    EXPECT_EQ(ReadBytes("Karvun.dat"), kStored);
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});
}

TEST_F(UnwritableTest, ReadOnlyDirectoryKeepsTheFile) {
    WriteBytes("Karvun.dat", kStored);
    ASSERT_EQ(chmod("Karvun.dat", 0666), 0);
    ASSERT_EQ(chmod(".", 0555), 0);
    const ChildResult child = RunInChild(PlayAndSave, true);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0) << "a write claimed success";
    EXPECT_EQ(child.out, "");
    EXPECT_EQ(ReadBytes("Karvun.dat"), kStored);
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});
}

TEST_F(UnwritableTest, ReadOnlyDirectoryWithoutFileCreatesNothing) {
    ASSERT_EQ(chmod(".", 0555), 0);
    const ChildResult child = RunInChild(PlayAndSave, true);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(child.out, "");
    EXPECT_TRUE(ListDir(".").empty());
}

TEST_F(UnwritableTest, UnreadableFileIsNeitherReadNorReplaced) {
    WriteBytes("Karvun.dat", kStored);
    ASSERT_EQ(chmod("Karvun.dat", 0222), 0);
    ASSERT_EQ(chmod(".", 0777), 0);
    const ChildResult child = RunInChild(
        [] {
            Ranking ranking{};
            ranking.Load();
            const bool zeros = ranking.best[0] == 0 && ranking.best[1] == 0 && ranking.best[2] == 0;
            return zeros ? PlayAndSave() : 2;
        },
        true);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(child.out, "");
    EXPECT_EQ(ReadBytes("Karvun.dat"), kStored);
}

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
    EXPECT_EQ(child.out, "");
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
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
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
    // Loads and saves as a game does; expects nothing printed.
    Ranking LoadAndSave(int32_t score) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Ranking ranking{};
        ranking.Load();
        ranking.current = score;
        ranking.Save();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        return ranking;
    }
};

TEST_F(StrangeFileTest, HugeFileReadsAsMissingAndIsKept) {
    std::string huge = kStored;
    huge.resize(10u << 20, 'z');
    WriteBytes("Karvun.dat", huge);
    const auto start = std::chrono::steady_clock::now();
    const Ranking ranking = LoadAndSave(42);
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
    const Ranking ranking = LoadAndSave(5);
    EXPECT_EQ(ranking.best[0], 5u);
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});
    EXPECT_TRUE(ListDir("Karvun.dat").empty());
}

TEST_F(StrangeFileTest, FifoInThePlaceOfTheFileIsNotWaitedOn) {
    ASSERT_EQ(mkfifo("Karvun.dat", 0644), 0);
    const Ranking ranking = LoadAndSave(5);  // a blocking open would hang here
    EXPECT_EQ(ranking.best[0], 5u);
    struct stat info {};
    ASSERT_EQ(lstat("Karvun.dat", &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
