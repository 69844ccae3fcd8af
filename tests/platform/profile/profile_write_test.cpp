// Writing a key: where the value goes, and that every other byte of the file stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/profile/profile.h"
#include "tests/platform/profile/write_key.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace std::string_literals;

// A whole file before and after a single write. Both are std::string because some rows contain NUL
// bytes that must come through the write.
struct WriteCase {
    const char* name;
    std::string before;  // "" for no file at all
    const char* key;
    // Compared byte for byte, so it also spells out how the written line changes: it loses its
    // blanks and ends in CRLF ("  TEN_1 = 1  " becomes "TEN_1=9"), while its neighbours keep their
    // own LF or CR.
    std::string after;
};

// Keeps GoogleTest's output to the name of the case instead of the bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

// Every case writes value "9" under its key in section "Ranking".
const WriteCase kWriteCases[] = {
    {"NewFile", "", "ten_1", "[Ranking]\r\nten_1=9\r\n"},
    {"ReplaceValue", "[Ranking]\r\nten_1=1\r\nten_2=2\r\n", "ten_1", "[Ranking]\r\nten_1=9\r\nten_2=2\r\n"},
    {"AppendKey", "[Ranking]\r\nten_1=1\r\n", "ten_2", "[Ranking]\r\nten_1=1\r\nten_2=9\r\n"},
    {"ReplacedLfLineGetsCrLf", "[Ranking]\nten_1=1\nten_2=2\n", "ten_1", "[Ranking]\nten_1=9\r\nten_2=2\n"},
    {"CrOnlyFile", "[Ranking]\rten_1=1\rten_2=2\r", "ten_2", "[Ranking]\rten_1=1\rten_2=9\r\n"},
    {"KeyKeepsFileSpelling", "[RANKING]\r\n  TEN_1 = 1  \r\n", "ten_1", "[RANKING]\r\nTEN_1=9\r\n"},
    {"ReplaceLastLineWithoutEnding", "[Ranking]\r\nten_1=1", "ten_1", "[Ranking]\r\nten_1=9\r\n"},
    {"AppendAfterLastLineWithoutEnding", "[Ranking]\r\nten_1=1", "ten_2",
     "[Ranking]\r\nten_1=1\r\nten_2=9\r\n"},
    {"AppendAfterHeaderWithoutEnding", "[Ranking]", "ten_1", "[Ranking]\r\nten_1=9\r\n"},
    {"NewSectionAfterLineWithoutEnding", "[Other]\r\na=1", "ten_1",
     "[Other]\r\na=1\r\n[Ranking]\r\nten_1=9\r\n"},
    {"NewSectionAtEnd", "[Other]\r\na = 1\r\n\r\n", "ten_1",
     "[Other]\r\na = 1\r\n\r\n[Ranking]\r\nten_1=9\r\n"},
    {"NewKeyBeforeClosingCommentsAndBlanks",
     "[Ranking]\r\nten_1=1\r\n; kept here\r\n\r\n  \r\n[Other]\r\nx=y\r\n", "ten_2",
     "[Ranking]\r\nten_1=1\r\nten_2=9\r\n; kept here\r\n\r\n  \r\n[Other]\r\nx=y\r\n"},
    {"NewKeyAfterInnerComment", "[Ranking]\r\n; a\r\nten_1=1\r\n; b\r\n", "ten_2",
     "[Ranking]\r\n; a\r\nten_1=1\r\nten_2=9\r\n; b\r\n"},
    {"EmptySectionWithComment", "[Ranking]\r\n; none yet\r\n", "ten_1",
     "[Ranking]\r\nten_1=9\r\n; none yet\r\n"},
    {"NewKeyInsideSectionNotAtEnd", "[Ranking]\r\nten_1=1\r\n[Other]\r\nx=y\r\n", "ten_2",
     "[Ranking]\r\nten_1=1\r\nten_2=9\r\n[Other]\r\nx=y\r\n"},
    {"FirstDuplicateKeyReplaced", "[Ranking]\r\nten_1=1\r\nten_1=2\r\n", "ten_1",
     "[Ranking]\r\nten_1=9\r\nten_1=2\r\n"},
    {"FirstDuplicateSectionGetsKey", "[Ranking]\r\na=1\r\n[Ranking]\r\nb=2\r\n", "ten_1",
     "[Ranking]\r\na=1\r\nten_1=9\r\n[Ranking]\r\nb=2\r\n"},
    {"SameKeyInOtherSectionUntouched", "[Other]\r\nten_1=1\r\n[Ranking]\r\nten_1=2\r\n", "ten_1",
     "[Other]\r\nten_1=1\r\n[Ranking]\r\nten_1=9\r\n"},
    {"HeaderKeptAsWritten", "  [ ranking ] note\n", "ten_1", "  [ ranking ] note\nten_1=9\r\n"},
    {"Utf8BomFileGetsNewSection", "\xEF\xBB\xBF[Ranking]\r\nten_1=1\r\n", "ten_1",
     "\xEF\xBB\xBF[Ranking]\r\nten_1=1\r\n[Ranking]\r\nten_1=9\r\n"},
    {"NulBytesKept", "\0a\0\r\n[Ranking]\r\nx=\0\r\n"s, "ten_1",
     "\0a\0\r\n[Ranking]\r\nx=\0\r\nten_1=9\r\n"s},
    {"LineWithoutEqualsCountsAsEntry", "[Ranking]\r\nold\r\n", "ten_1", "[Ranking]\r\nold\r\nten_1=9\r\n"},
    {"LinesBeforeHeaderKept", "; scores\r\nten_1=5\r\n[Ranking]\r\n", "ten_1",
     "; scores\r\nten_1=5\r\n[Ranking]\r\nten_1=9\r\n"},
    {"Utf16LeFileStaysUtf16", Utf16File("[Ranking]\r\nten_1=1\r\nten_2=2\r\n"), "ten_1",
     Utf16File("[Ranking]\r\nten_1=9\r\nten_2=2\r\n")},
    {"Utf16LeNewKeyInSection", Utf16File("[Ranking]\nten_1=1\n; \u30ab\n[Other]\n"), "ten_2",
     Utf16File("[Ranking]\nten_1=1\nten_2=9\r\n; \u30ab\n[Other]\n")},
    {"Utf16LeNewSectionAfterLineWithoutEnding", Utf16File("[Other]\r\na=\u00e9"), "ten_1",
     Utf16File("[Other]\r\na=\u00e9\r\n[Ranking]\r\nten_1=9\r\n")},
    {"Utf16LeMarkOnlyStartsALine", "\xFF\xFE", "ten_1", Utf16File("\r\n[Ranking]\r\nten_1=9\r\n")},
    {"Utf16LeOddLastByteKept", Utf16File("[Ranking]\r\nten_1=1\r\n") + "\x41", "ten_1",
     Utf16File("[Ranking]\r\nten_1=9\r\n") + "\x41"},
};

class ProfileWriteTest : public TempDirTest, public ::testing::WithParamInterface<WriteCase> {};

// Writes, compares the file, then reads the key back, so writer and reader must agree on which
// section and key count. In Utf8BomFileGetsNewSection the mark hides the first header from both:
// the value goes into a new section at the end, and the reader finds it there.
TEST_P(ProfileWriteTest, ChangesOnlyTheKey) {
    const WriteCase& c = GetParam();
    if (!c.before.empty()) WriteBytes("test.ini", c.before);
    EXPECT_TRUE(WriteKey("Ranking", c.key, "9", "./test.ini"));
    // ReadBytes gives an optional, so a file that is missing compares unequal and the test still
    // runs on.
    EXPECT_EQ(ReadBytes("test.ini"), c.after);
    char buffer[12];
    // The default is "" so that a key the reader cannot find is not mistaken for the "9" just
    // written.
    ReadProfileString("Ranking", c.key, "", buffer, sizeof buffer, "./test.ini");
    EXPECT_STREQ(buffer, "9");
    // The directory must hold the target and nothing else, whether the write created the file or
    // replaced it.
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"test.ini"}) << "a temporary was left behind";
}

// A new row needs a name of its own here as well, since the name is what tells the generated tests
// apart.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& param) { return std::string(param.param.name); });

class ProfileFileTest : public TempDirTest {};

// The order of the calls matters. key3 comes when [App2] already follows, yet it must land after
// key2 at the end of [App1]; App2 and App3 have no header when first written, so each is added at
// the end of the file.
TEST_F(ProfileFileTest, WritesInOrderBuildTheFileAsWindowsDoes) {
    EXPECT_TRUE(WriteKey("App1", "key1", "string1", "./test.ini"));
    EXPECT_TRUE(WriteKey("App1", "key2", "string2", "./test.ini"));
    EXPECT_TRUE(WriteKey("App2", "key4", "string4", "./test.ini"));
    EXPECT_TRUE(WriteKey("App1", "key3", "string3", "./test.ini"));
    EXPECT_TRUE(WriteKey("App3", "key5", "string5", "./test.ini"));
    EXPECT_EQ(ReadBytes("test.ini"),
              "[App1]\r\nkey1=string1\r\nkey2=string2\r\nkey3=string3\r\n[App2]\r\nkey4=string4\r\n"
              "[App3]\r\nkey5=string5\r\n");
}

// A file replaced by renaming a new one over it would take the new file's mode, so the old bits
// have to be carried across.
TEST_F(ProfileFileTest, PermissionBitsAreKept) {
    WriteBytes("test.ini", "[Ranking]\r\nten_1=1\r\n");
    ASSERT_EQ(chmod("test.ini", 0640), 0);
    EXPECT_TRUE(WriteKey("Ranking", "ten_1", "2", "./test.ini"));
    struct stat info {};
    ASSERT_EQ(stat("test.ini", &info), 0);
    // The mask drops the file type from st_mode and leaves the permission, set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// 0666 with the bits of umask 027 taken away is 0640: the group loses write and others lose
// everything. A temporary from mkstemp starts at 0600, so renaming it unchanged would not give
// this result.
TEST_F(ProfileFileTest, NewFileTakesTheUmask) {
    const mode_t previous = umask(027);
    EXPECT_TRUE(WriteKey("Ranking", "ten_1", "2", "./test.ini"));
    // The umask belongs to the whole process. It is put back before the ASSERT below, which
    // returns from the test when it fails and would otherwise leave 027 in force for later tests.
    umask(previous);
    struct stat info {};
    ASSERT_EQ(stat("test.ini", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The new value must reach real.ini through the link. A rename onto test.ini itself would put a
// regular file in place of the link and leave real.ini with its old score.
TEST_F(ProfileFileTest, LinkIsFollowedAndKept) {
    WriteBytes("real.ini", "[Ranking]\r\nten_1=1\r\n");
    ASSERT_EQ(symlink("real.ini", "test.ini"), 0);
    EXPECT_TRUE(WriteKey("Ranking", "ten_1", "2", "./test.ini"));
    struct stat info {};
    // lstat describes the link itself; stat would follow it and report a regular file even when
    // the link is intact.
    ASSERT_EQ(lstat("test.ini", &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadBytes("real.ini"), "[Ranking]\r\nten_1=2\r\n");
}

TEST_F(ProfileFileTest, StaleTemporaryIsRemovedAndNeverRead) {
    // What a write killed before its rename leaves: a full-looking file under the temporary's name.
    WriteBytes(".test.ini.tmp-a1B2c3", "[Ranking]\r\nten_1=666\r\n");
    // "a1B2c3" has six characters and "keep" only four, so this near match must outlive the
    // cleanup.
    WriteBytes(".test.ini.tmp-keep", "not ours: the tag is not six letters");
    char buffer[12];
    // Read before anything is written: the answer has to be the default, not the 666 in the
    // leftover, since test.ini itself does not exist yet.
    ReadProfileString("Ranking", "ten_1", "0", buffer, sizeof buffer, "./test.ini");
    EXPECT_STREQ(buffer, "0");
    EXPECT_TRUE(WriteKey("Ranking", "ten_1", "1", "./test.ini"));
    EXPECT_EQ(ListDir("."), (std::vector<std::string>{".test.ini.tmp-keep", "test.ini"}));
}

// The writer does not create missing directories. It reports failure, and nothing, not even a
// temporary, may appear in the current directory.
TEST_F(ProfileFileTest, MissingDirectoryFails) {
    EXPECT_FALSE(WriteKey("Ranking", "ten_1", "1", "./no/test.ini"));
    EXPECT_TRUE(ListDir(".").empty());
}

}  // namespace
