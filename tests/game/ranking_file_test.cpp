// The ranking's Load and Save against the ranking file, and the insertion of a score.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/ranking.h"
#include "platform/profile/profile.h"
#include "tests/game/start_up.h"
#include "tests/support/scratch_dir.h"

namespace {

// The exact bytes of a new ranking, with its keys in this order and CRLF line ends.
constexpr const char* kZeros = "[Ranking]\r\nten_1=0\r\nten_2=0\r\nten_3=0\r\n";

std::string RankingFile(const char* a, const char* b, const char* c) {
    return std::string("[Ranking]\r\nten_1=") + a + "\r\nten_2=" + b + "\r\nten_3=" + c + "\r\n";
}

// One insertion: the three entries before, the score, and the entries expected after it.
struct InsertCase {
    const char* name;
    uint32_t before[3];
    uint32_t current;
    uint32_t after[3];
};

void PrintTo(const InsertCase& c, std::ostream* os) {
    *os << c.name;
}

// Entries compare as unsigned numbers, and a score goes above the first one strictly smaller: 300
// passes 500 and its equal 300 and lands third. 0xFFFFFFFB, which is -5 when signed, is larger
// than any positive score. Nothing is sorted: 3 into 1, 50, 2 goes above the 1 and leaves 3, 1,
// 50.
const InsertCase kInsertCases[] = {
    {"EqualGoesBelow", {500, 300, 100}, 300, {500, 300, 300}},
    {"Top", {500, 300, 100}, 600, {600, 500, 300}},
    {"EqualToTopGoesSecond", {500, 300, 100}, 500, {500, 500, 300}},
    {"Second", {500, 300, 100}, 400, {500, 400, 300}},
    {"Third", {500, 300, 100}, 200, {500, 300, 200}},
    {"BeatsNothing", {500, 300, 100}, 100, {500, 300, 100}},
    {"ZeroChangesNothing", {0, 0, 0}, 0, {0, 0, 0}},
    {"NegativeEntryStaysAbove", {0xFFFFFFFBu, 5, 3}, 0x7FFFFFFF, {0xFFFFFFFBu, 0x7FFFFFFF, 5}},
    {"NegativeEntryMovesDown", {7, 0x80000000u, 3}, 10, {10, 7, 0x80000000u}},
    {"OutOfOrderStaysOutOfOrder", {1, 50, 2}, 3, {3, 1, 50}},
};

class InsertScoreTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertScoreTest, GoesInAtTheFirstSmallerEntry) {
    const InsertCase& c = GetParam();
    // InsertScore works in place, so it gets a copy of the constant case.
    uint32_t best[3] = {c.before[0], c.before[1], c.before[2]};
    InsertScore(best, c.current);
    EXPECT_EQ(best[0], c.after[0]);
    EXPECT_EQ(best[1], c.after[1]);
    EXPECT_EQ(best[2], c.after[2]);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InsertScoreTest, ::testing::ValuesIn(kInsertCases),
                         [](const auto& param) { return std::string(param.param.name); });

class RankingFileTest : public TempDirTest {};

TEST_F(RankingFileTest, FirstStartCreatesTheFileWithZeros) {
    const Ranking ranking = StartUp();
    EXPECT_EQ(ranking.best[0], 0u);
    EXPECT_EQ(ranking.best[1], 0u);
    EXPECT_EQ(ranking.best[2], 0u);
    EXPECT_EQ(ReadBytes("Karvun.dat"), kZeros);
    ReleaseProfileLockFiles();  // as the game's exit does
    // The lock files must be released first, or they could appear in this listing beside the
    // ranking.
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});
}

TEST_F(RankingFileTest, ScoreEqualToAnEntryGoesBelowIt) {
    WriteBytes("Karvun.dat", RankingFile("500", "300", "100"));
    Ranking ranking = StartUp();
    ranking.current = 300;
    ranking.Save();
    // Save puts the score into the entries but leaves current as it was.
    EXPECT_EQ(ranking.current, 300);
    EXPECT_EQ(ReadBytes("Karvun.dat"), RankingFile("500", "300", "300"));
}

TEST_F(RankingFileTest, ScoreBeatingNothingStillRewritesEveryKey) {
    // Each value in a form "%d" never writes, so that a rewrite shows.
    WriteBytes("Karvun.dat", "[Ranking]\r\nten_1 = 0500\r\nten_2=+300\nten_3=\"100\"\r\n");
    // Load is called directly because StartUp also saves: it would rewrite the odd forms before
    // the Save under test.
    Ranking ranking{};
    ranking.Load();
    // Below all three entries, so the values stay the same and only their spelling can change.
    ranking.current = 50;
    ranking.Save();
    EXPECT_EQ(ReadBytes("Karvun.dat"), RankingFile("500", "300", "100"));
}

// -5 is held as 0xFFFFFFFB, or 4294967291 unsigned, so 2000000000 goes below it and pushes 300 to
// third place. Writing turns the same bits back into -5.
TEST_F(RankingFileTest, NegativeValueRanksAboveEverythingAndIsWrittenBack) {
    WriteBytes("Karvun.dat", RankingFile("-5", "300", "100"));
    Ranking ranking = StartUp();
    EXPECT_EQ(ranking.best[0], 0xFFFFFFFBu);
    ranking.current = 2000000000;
    ranking.Save();
    EXPECT_EQ(ReadBytes("Karvun.dat"), RankingFile("-5", "2000000000", "300"));
}

// A value as stored in the file, the bits it must load as, and the text that replaces it.
struct ValueCase {
    const char* name;
    const char* stored;
    uint32_t loaded;
    const char* written;  // after the start-up Save
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

// Values read as atoi reads them, but whole: any value "%d" writes comes back unchanged, and one beyond the
// 32-bit range gives the nearest end of it.
const ValueCase kValueCases[] = {
    {"TenDigits", "1234567890", 1234567890u, "1234567890"},
    {"Largest", "2147483647", 2147483647u, "2147483647"},
    {"Smallest", "-2147483648", 0x80000000u, "-2147483648"},
    {"MinusOne", "-1", 0xFFFFFFFFu, "-1"},
    {"JustAbove", "2147483648", 2147483647u, "2147483647"},
    {"UnsignedLargest", "4294967295", 2147483647u, "2147483647"},
    {"JustBelow", "-2147483649", 0x80000000u, "-2147483648"},
    {"FarAbove", "99999999999999999999", 2147483647u, "2147483647"},
    {"FarBelow", "-99999999999999999999", 0x80000000u, "-2147483648"},
    {"LeadingZeros", "000042", 42u, "42"},
    {"PlusSign", "+7", 7u, "7"},
    {"TrailingText", "42abc", 42u, "42"},
    {"InnerSpace", "12 34", 12u, "12"},
    {"NotANumber", "abc", 0u, "0"},
    {"SignOnly", "-", 0u, "0"},
    {"Empty", "", 0u, "0"},
    {"Quoted", "\"77\"", 77u, "77"},
    {"HexIsNotRead", "0x10", 0u, "0"},
};

// TempDirTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base a second time.
class RankingValueTest : public TempDirTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(RankingValueTest, ReadsAsAtoiAndWritesAsPercentD) {
    const ValueCase& c = GetParam();
    WriteBytes("Karvun.dat", RankingFile("1", c.stored, "1"));
    // StartUp loads and saves, so one call covers both directions: "000042" loads as 42 and is in
    // the file as "42" afterwards.
    const Ranking ranking = StartUp();
    EXPECT_EQ(ranking.best[1], c.loaded);
    EXPECT_EQ(ReadBytes("Karvun.dat"), RankingFile("1", c.written, "1"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RankingValueTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Section and key names match without regard to case. A key that exists is rewritten on its own
// line in its own spelling, so Ten_2 stays Ten_2, while missing keys go after the section's last
// key and before the comment that follows it.
TEST_F(RankingFileTest, OtherSectionsAndKeysStayByteForByte) {
    const std::string head = "; my settings\n[Window]\n  width = 640 \n\n[ranking]\r\n";
    // The ten_1 under [Other] must not be taken for the ranking's, and the bare CR line ends must
    // survive the rewrite.
    const std::string tail = "; keep\r\n\r\n[Other]\rten_1=99\rx\r";
    WriteBytes("Karvun.dat", head + "note=hi\r\nTen_2 = 7\r\n" + tail);
    Ranking ranking = StartUp();
    EXPECT_EQ(ranking.best[1], 7u);
    ranking.current = 10;
    // The file had only Ten_2, so the entries were 0, 7, 0. Inserting 10 gives 10, 0, 7.
    ranking.Save();  // 10 goes first and pushes 0 and 7 down
    EXPECT_EQ(ReadBytes("Karvun.dat"), head + "note=hi\r\nTen_2=0\r\nten_1=10\r\nten_3=7\r\n" + tail);
}

// Load fills the entries only, so a score not yet saved survives it.
TEST_F(RankingFileTest, LoadLeavesCurrentAlone) {
    WriteBytes("Karvun.dat", RankingFile("3", "2", "1"));
    Ranking ranking{};
    ranking.current = 1234;
    ranking.Load();
    EXPECT_EQ(ranking.current, 1234);
    EXPECT_EQ(ranking.best[0], 3u);
    EXPECT_EQ(ranking.best[2], 1u);
}

TEST_F(RankingFileTest, MissingKeysReadAsZeroAndAreAdded) {
    WriteBytes("Karvun.dat", "[Ranking]\r\nten_2=5\r\n");
    const Ranking ranking = StartUp();
    EXPECT_EQ(ranking.best[0], 0u);
    EXPECT_EQ(ranking.best[1], 5u);
    // The key that was there keeps its place, so ten_2 now comes before ten_1; the added keys
    // follow in their own order.
    EXPECT_EQ(ReadBytes("Karvun.dat"), "[Ranking]\r\nten_2=5\r\nten_1=0\r\nten_3=0\r\n");
}

// A ranking kept in memory (a replay's): Load and Save read and write its bytes as they would the file's,
// and touch no file, the player's own among them; naming a file again goes back to it.
TEST_F(RankingFileTest, KeptInMemoryTouchesNoFile) {
    const std::string stored = "; mine\r\n" + RankingFile("500", "300", "100");
    // The player's own file, with other scores than the ranking in memory, so that a read or write
    // that strays to it shows.
    WriteBytes("Karvun.dat", stored);
    // Where the ranking is kept outlasts a Ranking object, so the destructor names the file again
    // however the test ends, and later tests do not run on the bytes in memory.
    struct Back {
        ~Back() { SetRankingFile(kRankingFile); }
    } back;
    KeepRankingInMemory(RankingFile("7", "5", "3"));
    Ranking ranking = StartUp();
    EXPECT_EQ(ranking.best[0], 7u);
    ranking.current = 6;
    ranking.Save();
    // A second object has nothing of its own, so finding 6 between 7 and 5 shows that Save changed
    // the bytes in memory.
    Ranking again{};
    again.Load();
    EXPECT_EQ(again.best[0], 7u);
    EXPECT_EQ(again.best[1], 6u);
    EXPECT_EQ(again.best[2], 5u);
    EXPECT_EQ(ReadBytes("Karvun.dat"), stored);
    ReleaseProfileLockFiles();
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});

    KeepRankingInMemory("");  // no file to start from: a new ranking
    const Ranking fresh = StartUp();
    EXPECT_EQ(fresh.best[0], 0u);
    // The ranking with no bytes to start from must not create a file either.
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"Karvun.dat"});

    SetRankingFile(kRankingFile);
    Ranking mine{};
    mine.Load();
    // The entry from the file, untouched by the two rankings in memory.
    EXPECT_EQ(mine.best[0], 500u);
}

}  // namespace
