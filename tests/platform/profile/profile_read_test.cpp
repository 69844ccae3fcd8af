// Reading a key: the rules by which a value is found in a profile file, or the default given.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/profile/profile.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace std::string_literals;

// One file, one lookup, and the text that must end up in the buffer. The file is a std::string
// because some rows hold NUL bytes, which a plain C string would cut short.
struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    // Bytes the reader may fill, terminator included: 10 leaves nine characters of "1234567890",
    // while 12 just holds the eleven of "-2147483648". Keep it below 64, the size of the test's
    // buffer, because the byte at this index is checked too.
    size_t size;
    const char* expected;
};

// GoogleTest finds this function by argument-dependent lookup and shows a case by its name;
// without it the struct would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Each file is read for one key; "0" is the default unless the case says otherwise.
const ReadCase kReadCases[] = {
    {"CrLf", "[Ranking]\r\nten_1=42\r\nten_2=7\r\n", "Ranking", "ten_2", 12, "7"},
    {"LfOnly", "[Ranking]\nten_1=42\nten_2=7\n", "Ranking", "ten_2", 12, "7"},
    {"CrOnly", "[Ranking]\rten_1=42\rten_2=7\r", "Ranking", "ten_2", 12, "7"},
    {"MixedEndings", "[Ranking]\r\nten_1=42\rten_2=7\nten_3=9", "Ranking", "ten_3", 12, "9"},
    {"BlankLineInSection", "[Ranking]\r\n\nten_1=42", "Ranking", "ten_1", 12, "42"},
    {"NamesIgnoreCase", "[rAnKiNg]\r\nTEN_1=42\r\n", "Ranking", "ten_1", 12, "42"},
    {"ArgumentsIgnoreCase", "[Ranking]\r\nten_1=42\r\n", "RANKING", "Ten_1", 12, "42"},
    {"ValueKeepsItsCase", "[Ranking]\r\nten_1=AbC\r\n", "Ranking", "ten_1", 12, "AbC"},
    {"SpacesAroundEquals", "[Ranking]\r\n  ten_1  =   42  \r\n", "Ranking", "ten_1", 12, "42"},
    {"TabsAroundEquals", "[Ranking]\r\n\tten_1\t=\t42\t\r\n", "Ranking", "ten_1", 12, "42"},
    {"BlanksInsideBrackets", "  [ \tRanking  ]\r\nten_1=42\r\n", "Ranking", "ten_1", 12, "42"},
    {"ArgumentSpacesIgnored", "[Ranking]\r\nten_1=42\r\n", " Ranking ", "  ten_1 ", 12, "42"},
    {"ArgumentTabsCount", "[Ranking]\r\nten_1=42\r\n", "Ranking", "\tten_1", 12, "0"},
    {"InnerSpacesKept", "[Ranking]\r\nten_1=4 2\r\n", "Ranking", "ten_1", 12, "4 2"},
    {"DoubleQuotesRemoved", "[Ranking]\r\nten_1=\" 42 \"\r\n", "Ranking", "ten_1", 12, " 42 "},
    {"SingleQuotesRemoved", "[Ranking]\r\nten_1='42'\r\n", "Ranking", "ten_1", 12, "42"},
    {"OnlyOuterQuotesRemoved", "[Ranking]\r\nten_1=\"\"42\"\"\r\n", "Ranking", "ten_1", 12, "\"42\""},
    {"MismatchedQuotesKept", "[Ranking]\r\nten_1=\"42'\r\n", "Ranking", "ten_1", 12, "\"42'"},
    {"LoneQuoteKept", "[Ranking]\r\nten_1=\"\r\n", "Ranking", "ten_1", 12, "\""},
    {"CommentLineIsNoKey", "[Ranking]\r\n;ten_1=5\r\n  ; ten_1=6\r\nten_1=7\r\n", "Ranking", "ten_1", 12,
     "7"},
    {"CommentCannotBeAskedFor", "[Ranking]\r\n;ten_1=5\r\n", "Ranking", ";ten_1", 12, "0"},
    {"NoInlineComments", "[Ranking]\r\nten_1=5 ;x\r\n", "Ranking", "ten_1", 12, "5 ;x"},
    {"HashIsNoComment", "[Ranking]\r\n#ten_1=5\r\n", "Ranking", "#ten_1", 12, "5"},
    {"FirstDuplicateKeyWins", "[Ranking]\r\nten_1=1\r\nTEN_1=2\r\n", "Ranking", "ten_1", 12, "1"},
    {"FirstDuplicateSectionOnly", "[Ranking]\r\nten_1=1\r\n[Ranking]\r\nten_2=2\r\n", "Ranking", "ten_2", 12,
     "0"},
    {"KeyOfAnotherSection", "[Other]\r\nten_1=1\r\n[Ranking]\r\nten_1=2\r\n", "Ranking", "ten_1", 12, "2"},
    {"SectionEndsAtNextHeader", "[Ranking]\r\n[Other]\r\nten_1=1\r\n", "Ranking", "ten_1", 12, "0"},
    {"LinesBeforeAnyHeader", "ten_1=1\r\n[Ranking]\r\n", "Ranking", "ten_1", 12, "0"},
    {"NoSectionForEmptyName", "ten_1=1\r\n", "", "ten_1", 12, "0"},
    {"EmptyValue", "[Ranking]\r\nten_1=\r\n", "Ranking", "ten_1", 12, ""},
    {"LineWithoutEqualsIsNoValue", "[Ranking]\r\nten_1\r\nten_1=3\r\n", "Ranking", "ten_1", 12, "3"},
    {"HeaderWithoutBracket", "[Ranking\r\nten_1=3\r\n", "Ranking", "ten_1", 12, "3"},
    {"TextAfterBracketIgnored", "[Ranking] old scores\r\nten_1=3\r\n", "Ranking", "ten_1", 12, "3"},
    {"NameEndsAtFirstBracket", "[Rank]ing]\r\nten_1=3\r\n", "Rank", "ten_1", 12, "3"},
    {"NameEndsAtFirstBracketOnly", "[Rank]ing]\r\nten_1=3\r\n", "Rank]ing", "ten_1", 12, "0"},
    {"Utf8BomHidesFirstHeader", "\xEF\xBB\xBF[Ranking]\r\nten_1=3\r\n", "Ranking", "ten_1", 12, "0"},
    {"Utf8BomBeforeBlankLine", "\xEF\xBB\xBF\r\n[Ranking]\r\nten_1=3\r\n", "Ranking", "ten_1", 12, "3"},
    {"NulEndsTheValue", "[Ranking]\r\nten_1=4\0 5\r\n"s, "Ranking", "ten_1", 12, "4"},
    {"NulBeforeFirstHeader", "\0\0x\0\r\n[Ranking]\r\nten_1=8\r\n"s, "Ranking", "ten_1", 12, "8"},
    {"CutToNineCharacters", "[Ranking]\r\nten_1=1234567890\r\n", "Ranking", "ten_1", 10, "123456789"},
    {"ElevenFitTwelveBytes", "[Ranking]\r\nten_1=-2147483648\r\n", "Ranking", "ten_1", 12, "-2147483648"},
    {"SizeOneGivesEmpty", "[Ranking]\r\nten_1=42\r\n", "Ranking", "ten_1", 1, ""},
    {"DefaultIsCutToo", "", "Ranking", "ten_1", 1, ""},
    {"MissingKey", "[Ranking]\r\nten_2=1\r\n", "Ranking", "ten_1", 12, "0"},
    {"MissingSection", "[Other]\r\nten_1=1\r\n", "Ranking", "ten_1", 12, "0"},
    {"EmptyFile", "", "Ranking", "ten_1", 12, "0"},
    {"Utf16LeFile", Utf16File("[Ranking]\r\nten_1=42\r\nten_2=7\r\n"), "Ranking", "ten_2", 12, "7"},
    {"Utf16LeHeaderOnFirstLine", Utf16File("[rAnKiNg]\nTEN_1 = '42'\n"), "Ranking", "ten_1", 12, "42"},
    {"Utf16LeValueComesAsUtf8", Utf16File("[Ranking]\r\nten_1=\u00e9\u30ab\r\n"), "Ranking", "ten_1", 12,
     "\u00e9\u30ab"},
    {"Utf16LeCutToNineBytes", Utf16File("[Ranking]\r\nten_1=1234567890\r\n"), "Ranking", "ten_1", 10,
     "123456789"},
    {"Utf16LeUnitsAreNotLineEndings", Utf16File("[Ranking]\u0d0aten_1=1\r\n"), "Ranking", "ten_1", 12, "0"},
    {"Utf16BeMarkNotUnderstood", "\xFE\xFF\0[\0R\0a\0n\0k\0i\0n\0g\0]\0\r\0\n\0t\0e\0n\0_\0001\0=\0004"s,
     "Ranking", "ten_1", 12, "0"},
};

class ProfileReadTest : public TempDirTest, public ::testing::WithParamInterface<ReadCase> {};

// Runs one lookup per row, with "0" as the default. EmptyValue expects "" instead, which shows
// that a key with nothing after its '=' counts as found and does not fall back to the default.
TEST_P(ProfileReadTest, FindsTheValueOrTheDefault) {
    const ReadCase& c = GetParam();
    WriteBytes("test.ini", c.file);
    char buffer[64];
    // A known filler makes two mistakes visible: a terminator that was not written, and a byte
    // stored past the size given.
    std::memset(buffer, 'X', sizeof buffer);
    const size_t n = ReadProfileString(c.section, c.key, "0", buffer, c.size, "./test.ini");
    EXPECT_STREQ(buffer, c.expected);
    // The result is the length stored, without the terminator, even when the value was cut: 9 for
    // "1234567890" in 10 bytes, and 0 for a size of 1.
    EXPECT_EQ(n, std::strlen(c.expected));
    // This is the first byte that is not the reader's: with size 12 it may write indexes 0 to 11,
    // and index 12 must still hold the filler.
    EXPECT_EQ(buffer[c.size], 'X') << "written past the buffer";
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& param) { return std::string(param.param.name); });

class ProfileDefaultTest : public TempDirTest {};

// A lookup must leave no trace on disk, so the file is still absent afterwards. The buffer starts
// as "junk" to show that the default really replaces it; the result 1 is the length of "0".
TEST_F(ProfileDefaultTest, MissingFileGivesTheDefaultAndIsNotCreated) {
    char buffer[10] = "junk";
    EXPECT_EQ(ReadProfileString("Ranking", "ten_1", "0", buffer, sizeof buffer, "./Karvun.dat"), 1u);
    EXPECT_STREQ(buffer, "0");
    EXPECT_FALSE(ReadBytes("Karvun.dat").has_value());
}

// A default is trimmed less than a value from a file. Of " 7\t  " only the two last spaces go,
// which leaves a space, the 7 and the tab, hence 3. The TabsAroundEquals row shows that a stored
// value loses its tabs as well.
TEST_F(ProfileDefaultTest, DefaultLosesTrailingSpacesOnly) {
    char buffer[16];
    EXPECT_EQ(ReadProfileString("Ranking", "ten_1", " 7\t  ", buffer, sizeof buffer, "./none.ini"), 3u);
    EXPECT_STREQ(buffer, " 7\t");
}

// With size 0 there is no room even for a terminator, so "abc" must survive and the result is 0
// although the key exists. A size of 1 differs: there an empty string is stored.
TEST_F(ProfileDefaultTest, ZeroSizeWritesNothing) {
    WriteBytes("test.ini", "[Ranking]\r\nten_1=42\r\n");
    char buffer[4] = "abc";
    EXPECT_EQ(ReadProfileString("Ranking", "ten_1", "0", buffer, 0, "./test.ini"), 0u);
    EXPECT_STREQ(buffer, "abc");
}

}  // namespace
