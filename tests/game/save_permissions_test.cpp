// Saves into files and directories that other users share: the score is kept wherever the file may be
// written, who may use the file does not change, and a link another user could have planted is not followed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ranking.h"
#include "platform/profile/profile.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

// Two players who share a group, and the group; nobody, who shares nothing. No accounts are needed.
constexpr gid_t kPlayers = 64000;
const Identity kPlayerA{64001, 64001, {kPlayers}};
const Identity kPlayerB{64002, 64002, {kPlayers}};
const Identity kNobody{kUnprivilegedId, kUnprivilegedId, {}};
const Identity kRoot{0, 0, {}};

// Each check compares the whole file with this text, byte for byte, so the CRLF line ends, the
// order of the three keys and the absence of any other line are all tested too.
std::string RankingFile(uint32_t a, uint32_t b, uint32_t c) {
    return "[Ranking]\r\nten_1=" + std::to_string(a) + "\r\nten_2=" + std::to_string(b) +
           "\r\nten_3=" + std::to_string(c) + "\r\n";
}

// The score 900 beats all three of these, so one save must turn them into 900, 500, 300 with the
// 100 dropped. A save that quietly wrote nothing could not pass.
const std::string kStored = RankingFile(500, 300, 100);

struct Save {
    const Identity* who;
    int32_t score;
};

struct StatOf {
    bool exists;
    struct stat info;
};

// lstat describes the name itself, so a link at the path is reported as the link and not as the
// file it leads to.
StatOf Lstat(const std::string& path) {
    StatOf s{};
    s.exists = lstat(path.c_str(), &s.info) == 0;
    return s;
}

// Every case works in the directory "d" (made by its setup, which runs as root in the test's directory),
// where each save runs as its user: a game's start (Load, Save), then the end of a game with the score.
struct PermissionCase {
    const char* name;
    std::function<void()> setup;
    std::vector<Save> saves;
    std::function<void()> check;  // in the test's directory, after every save
    const char* why = nullptr;    // each save fails, and says so on stderr with this reason
};

void PrintTo(const PermissionCase& c, std::ostream* os) {
    *os << c.name;
}

// The mode is set by chmod and not by mkdir, whose mode the umask trims: under a umask of 022 a
// 0777 directory would come out as 0755 and no longer be writable to others. A failed ASSERT
// leaves only this helper, so the test looks at HasFatalFailure once the setup is done.
void MakeDir(mode_t mode, uid_t uid = 0, gid_t gid = 0) {
    ASSERT_EQ(mkdir("d", 0700), 0);
    ASSERT_EQ(chown("d", uid, gid), 0);
    ASSERT_EQ(chmod("d", mode), 0);
}

void MakeFile(const std::string& path, const std::string& bytes, mode_t mode, uid_t uid = 0, gid_t gid = 0) {
    WriteBytes(path, bytes);
    ASSERT_EQ(chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// The text in "to" is stored as it is and resolved from the link's own directory: "../victim" in
// d/Karvun.dat means victim beside "d". It need not exist. lchown gives away the link itself,
// where chown would act on its target.
void MakeLink(const std::string& to, const std::string& path, uid_t uid) {
    ASSERT_EQ(symlink(to.c_str(), path.c_str()), 0);
    ASSERT_EQ(lchown(path.c_str(), uid, uid), 0);
}

// readlink adds no terminating zero, so the buffer starts zeroed and its last byte is held back.
// On a plain file readlink returns -1, so the first check also catches a save that put a file in
// the link's place.
void ExpectLinkTo(const std::string& path, const std::string& to) {
    char buffer[256] = {};
    ASSERT_GT(readlink(path.c_str(), buffer, sizeof buffer - 1), 0) << path << " is no longer a link";
    EXPECT_EQ(std::string(buffer), to);
}

const PermissionCase kPermissionCases[] = {
    {"ReadOnlyDirectoryWritableFile",
     [] {
         // With mode 0555 nobody can neither create a file in the directory nor rename one over
         // the old, so the score can only arrive by writing into the file itself, which 0666
         // allows.
         MakeDir(0555);
         MakeFile("d/Karvun.dat", kStored, 0666);
     },
     {{&kNobody, 900}},
     [] {
         EXPECT_EQ(ReadBytes("d/Karvun.dat"), RankingFile(900, 500, 300));
         EXPECT_EQ(ListDir("d"), std::vector<std::string>{"Karvun.dat"});
     }},
    {"RootOwnedDirectory",
     [] {
         // Nobody owns the file but may not create anything beside it, so this too needs a write
         // in place. The listing below shows that nothing else stays in the directory.
         MakeDir(0755);
         MakeFile("d/Karvun.dat", kStored, 0644, kUnprivilegedId, kUnprivilegedId);
     },
     {{&kNobody, 900}},
     [] {
         EXPECT_EQ(ReadBytes("d/Karvun.dat"), RankingFile(900, 500, 300));
         EXPECT_EQ(Lstat("d/Karvun.dat").info.st_uid, kUnprivilegedId);
         EXPECT_EQ(ListDir("d"), std::vector<std::string>{"Karvun.dat"});
     }},
    {"StickyDirectoryOthersFile",
     [] {
         // In a sticky directory a file may be replaced only by its owner, the directory's owner
         // or root. Nobody must therefore write root's file in place, while root, who comes
         // second, could replace it and must still leave it 0666 for the others.
         MakeDir(01777);
         MakeFile("d/Karvun.dat", kStored, 0666);
     },
     {{&kNobody, 900}, {&kRoot, 800}},
     [] {
         // The 900 makes 500, 300, 100 into 900, 500, 300, and root's 800 then makes that 900,
         // 800, 500. Both scores show, so neither save lost the other's.
         EXPECT_EQ(ReadBytes("d/Karvun.dat"), RankingFile(900, 800, 500));
         const StatOf file = Lstat("d/Karvun.dat");
         EXPECT_EQ(file.info.st_uid, 0u);
         EXPECT_EQ(file.info.st_mode & 07777, 0666u);
         EXPECT_EQ(ListDir("d"), std::vector<std::string>{"Karvun.dat"});
     }},
    {"GroupSharedFileAcrossTwoUsers",
     [] {
         // Both players may write here through the group, but each has a primary group of their
         // own, 64001 or 64002. A newly made file that took that group would shut the other player
         // out, hence the check of group and mode at the end.
         MakeDir(0775, 0, kPlayers);
         MakeFile("d/Karvun.dat", kStored, 0664, kPlayerA.uid, kPlayers);
     },
     {{&kPlayerA, 900}, {&kPlayerB, 800}, {&kPlayerA, 700}, {&kPlayerB, 600}},
     [] {
         // After 900, 800 and 700 the three places are taken by new scores, and the last save's
         // 600 is below the third and changes nothing.
         EXPECT_EQ(ReadBytes("d/Karvun.dat"), RankingFile(900, 800, 700));
         const StatOf file = Lstat("d/Karvun.dat");
         EXPECT_EQ(file.info.st_gid, kPlayers);
         EXPECT_EQ(file.info.st_mode & 07777, 0664u);
     }},
    {"PlantedLinkInStickyDirectory",
     [] {
         MakeDir(01777);
         MakeFile("victim", "precious\n", 0644);
         MakeLink("../victim", "d/Karvun.dat", kUnprivilegedId);
     },
     {{&kRoot, 900}},
     [] {
         // Following the link would have overwritten root's file with a ranking, as root may write
         // anywhere. The link must stay as well: the save is refused, not redirected to a new file
         // under that name.
         EXPECT_EQ(ReadBytes("victim"), "precious\n");
         ExpectLinkTo("d/Karvun.dat", "../victim");
     },
     "a symbolic link that another user could have made"},
    {"PlantedLinkInDirectoryOthersMayWrite",
     [] {
         // Without the sticky bit other users may also remove and replace names here, so a link of
         // another user's is refused just the same.
         MakeDir(0777);
         MakeFile("victim", "precious\n", 0644);
         MakeLink("../victim", "d/Karvun.dat", kUnprivilegedId);
     },
     {{&kRoot, 900}},
     [] {
         EXPECT_EQ(ReadBytes("victim"), "precious\n");
         ExpectLinkTo("d/Karvun.dat", "../victim");
     },
     "a symbolic link that another user could have made"},
    {"OwnLinkInStickyDirectoryIsFollowed",
     [] {
         MakeDir(01777);
         MakeFile("d/scores.dat", kStored, 0644, kUnprivilegedId, kUnprivilegedId);
         MakeLink("scores.dat", "d/Karvun.dat", kUnprivilegedId);
     },
     {{&kNobody, 900}},
     [] {
         EXPECT_EQ(ReadBytes("d/scores.dat"), RankingFile(900, 500, 300));
         ExpectLinkTo("d/Karvun.dat", "scores.dat");
     }},
    {"RootsLinkInStickyDirectoryIsFollowed",
     [] {
         // The saving user does not own this link, but root does, so it is followed like the
         // user's own in the case before.
         MakeDir(01777);
         MakeFile("d/scores.dat", kStored, 0666);
         MakeLink("scores.dat", "d/Karvun.dat", 0);
     },
     {{&kNobody, 900}},
     [] {
         EXPECT_EQ(ReadBytes("d/scores.dat"), RankingFile(900, 500, 300));
         ExpectLinkTo("d/Karvun.dat", "scores.dat");
     }},
    {"LinkInDirectoryNoOtherMayWriteIsFollowed",
     [] {
         // The link belongs to another user, but only root may put names into this directory, so
         // its owner does not count against it.
         MakeDir(0755);
         MakeFile("d/scores.dat", kStored, 0644);
         MakeLink("scores.dat", "d/Karvun.dat", kUnprivilegedId);
     },
     {{&kRoot, 900}},
     [] {
         EXPECT_EQ(ReadBytes("d/scores.dat"), RankingFile(900, 500, 300));
         ExpectLinkTo("d/Karvun.dat", "scores.dat");
     }},
    {"TrustedDanglingLinkMakesItsTarget",
     [] {
         MakeDir(0755);
         ASSERT_EQ(mkdir("d/scores", 0755), 0);
         MakeLink("scores/ranking.ini", "d/Karvun.dat", 0);
     },
     {{&kRoot, 900}},
     [] {
         EXPECT_EQ(ReadBytes("d/scores/ranking.ini"), RankingFile(900, 0, 0));
         ExpectLinkTo("d/Karvun.dat", "scores/ranking.ini");
         EXPECT_EQ(ListDir("d/scores"), std::vector<std::string>{"ranking.ini"});
     }},
    {"HardLinkedFileWrittenInPlace",
     [] {
         MakeDir(0755);
         MakeFile("d/Karvun.dat", kStored, 0644);
         // Both names now lead to one inode. Renaming a new file over d/Karvun.dat would leave
         // d/backup.dat with the old scores, so the save has to write into the shared file; the
         // equal inodes below confirm it.
         ASSERT_EQ(link("d/Karvun.dat", "d/backup.dat"), 0);
     },
     {{&kRoot, 900}},
     [] {
         EXPECT_EQ(ReadBytes("d/Karvun.dat"), RankingFile(900, 500, 300));
         EXPECT_EQ(ReadBytes("d/backup.dat"), RankingFile(900, 500, 300)) << "the other name lost the file";
         EXPECT_EQ(Lstat("d/Karvun.dat").info.st_ino, Lstat("d/backup.dat").info.st_ino);
     }},
    // A second name another user could have given any file (where the system lets anyone link another's
    // file): never written through, whoever owns the file.
    {"HardLinkToOthersFileInDirectoryOthersMayWrite",
     [] {
         MakeDir(0777);
         MakeFile("victim", "precious\n", 0644, kUnprivilegedId, kUnprivilegedId);
         ASSERT_EQ(link("victim", "d/Karvun.dat"), 0);
     },
     {{&kRoot, 900}},
     [] {
         EXPECT_EQ(ReadBytes("victim"), "precious\n");
         // The same inode under both names shows that the save did not replace the entry with a
         // fresh file either.
         EXPECT_EQ(Lstat("d/Karvun.dat").info.st_ino, Lstat("victim").info.st_ino);
     },
     "a file of several names in a directory that other users may write"},
    {"HardLinkToRootsFileInStickyDirectory",
     [] {
         MakeDir(01777);
         MakeFile("victim", "precious\n", 0644);
         ASSERT_EQ(link("victim", "d/Karvun.dat"), 0);
     },
     {{&kRoot, 900}},
     [] {
         EXPECT_EQ(ReadBytes("victim"), "precious\n");
         EXPECT_EQ(Lstat("d/Karvun.dat").info.st_ino, Lstat("victim").info.st_ino);
     },
     "a file of several names in a directory that other users may write"},
};

class SavePermissionTest : public TempDirTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(SavePermissionTest, ScoreKeptAndFileAsShared) {
    if (geteuid() != 0) GTEST_SKIP() << "other users and groups need root";
    const PermissionCase& c = GetParam();
    ASSERT_EQ(chmod(".", 0755), 0);  // every user may reach "d"
    c.setup();
    // An ASSERT that fails inside the setup returns from the setup alone; without this line the
    // saves would run on a half-made directory.
    if (HasFatalFailure()) return;
    // Each save has a child process of its own, one after the other, so it finds only what the
    // earlier ones left on the disk.
    for (const Save& save : c.saves) {
        const ChildResult child = RunAs(
            [&save] {
                // Only the child changes directory, so the parent's checks can go on using paths
                // that begin with "d/".
                if (chdir("d") != 0) return 3;
                Ranking ranking{};
                ranking.current = 0;
                ranking.Load();
                ranking.Save();
                ranking.current = save.score;
                ranking.Save();
                ReleaseProfileLockFiles();  // as the game's exit does
                return 0;
            },
            save.who);
        ASSERT_TRUE(child.exited);
        // A refused save still ends with status 0: the failure shows in the output alone.
        EXPECT_EQ(child.status, 0);
        if (c.why != nullptr) {
            // One line for each of the two saves, naming the file, why, and the score of the second.
            EXPECT_EQ(child.out, std::string("karvun: the ranking could not be saved in ./Karvun.dat: ") +
                                     c.why + "\nkarvun: the score " + std::to_string(save.score) +
                                     " could not be saved in ./Karvun.dat: " + c.why + "\n");
        } else {
            EXPECT_EQ(child.out, "");
        }
    }
    // This runs in the parent, still root, so it can read the files whatever modes and owners the
    // case gave them.
    c.check();
}

INSTANTIATE_TEST_SUITE_P(Cases, SavePermissionTest, ::testing::ValuesIn(kPermissionCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
