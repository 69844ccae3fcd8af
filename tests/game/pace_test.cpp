// StepPace: counting landings, raising rows for low columns and every eighth landing, the course of the pace.
#include <gtest/gtest.h>

#include <vector>

#include "game/random.h"
#include "tests/game/board_picture.h"
#include "tests/game/rules_fixture.h"

namespace {

using PaceTest = RulesTest;

// Every column holds at least three discs, so no column is low.
Board HighBoard() {
    // The third line from the bottom is row 10, and it is full. It stays full when a row is
    // raised, because the full row 11 moves up into it.
    return PictureBoard({"...x....", "..oxT...", "xoxoxoxo", "oxmxoxox", "xoxoxoxo"});
}

// The two reasons for a row add up. Any number of low columns raises one row, and a landing number
// divisible by 8 raises one more: landing 8 with columns 2 and 6 low gives two rows, 20 draws and
// sound 0 twice.
TEST_F(PaceTest, RowsRiseForALowColumnOnceAndOnEveryEighthLanding) {
    const struct {
        const char* name;
        std::initializer_list<std::string_view> picture;
        int32_t landing;  // the number this landing gets
        int32_t pushes;
    } cases[] = {
        {"no low column, landing 1", {"oxoxoxox", "xoxmxoxo", "oxoxoxox"}, 1, 0},
        {"two columns with two discs each raise one row", {"xo.oxo.o", "oxmxoxox", "xoxoxoxo"}, 3, 1},
        {"only column 7 low", {"xoxoxox.", "oxmxoxox", "xoxoxoxo"}, 5, 1},
        {"an empty board raises one row", {}, 6, 1},
        {"no low column, landing 16", {"xoxoxoxo", "oxmxoxox", "xoxoxoxo"}, 16, 1},
        {"two low columns on landing 8 raise two rows", {"xo.oxo.o", "oxmxoxox", "xoxoxoxo"}, 8, 2},
        // Row 10 alone decides: this column's row-10 disc stands over a gap.
        {"a row-10 disc over a gap is not low", {"xoxoxoxo", "oxmxoxo.", "xoxoxoxo"}, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRecords();
        Board board = PictureBoard(c.picture);
        // StepPace counts the landing first and then applies its rules to the new number, so the
        // counter starts one lower.
        ruleCounters.landingCounter = c.landing - 1;
        Board expected = board;
        ReplayRand replay = replay_;
        for (int i = 0; i < c.pushes; ++i)
            expected = ExpectedAfterPushRow(expected, replay);
        // Growth on every even landing holds only while the pace is below 100, as it is for these
        // boards.
        expected.pace = board.pace + (c.landing % 2 == 0 ? 1 : 0);
        const uint64_t drawsBefore = RandDrawCount();

        board.StepPace();
        // Takes over the position after the pushes, so that the next case predicts from where the
        // game's sequence now stands.
        replay_ = replay;

        EXPECT_EQ(ruleCounters.landingCounter, c.landing);
        EXPECT_TRUE(SameBoard(board, expected));
        // Each row takes ten numbers: eight for the discs, one for the special's kind and one for
        // its column.
        EXPECT_EQ(RandDrawCount() - drawsBefore, 10u * static_cast<uint64_t>(c.pushes));
        EXPECT_EQ(Sounds(), std::vector<int32_t>(static_cast<size_t>(c.pushes), 0));
    }
}

// The pace before the landing chooses the rule: 99 stays 99 on landing 105, which is odd, while
// 100 becomes 101 there. Landing 100 takes 99 to 100 and no further, so the two rules never both
// apply to one landing.
TEST_F(PaceTest, PaceGrowsOnEvenLandingsBelowOneHundredAndOnMultiplesOfFiveFromThere) {
    const struct {
        int32_t pace;
        int32_t landing;
        int32_t expected;
    } cases[] = {
        {0, 1, 0},       {0, 2, 1},       {59, 60, 60},    {59, 61, 59},    {98, 99, 98},    {99, 100, 100},
        {99, 105, 99},   {100, 101, 100}, {100, 102, 100}, {100, 104, 100}, {100, 105, 101}, {100, 110, 101},
        {105, 112, 105}, {109, 115, 110}, {61, 121, 61},   {61, 122, 62},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pace " << c.pace << ", landing " << c.landing);
        Board board = HighBoard();
        board.pace = c.pace;
        ruleCounters.landingCounter = c.landing - 1;
        board.StepPace();
        EXPECT_EQ(board.pace, c.expected);
    }
}

// Landings as the main loop runs them, with the pace event played out after each one.
struct Course {
    std::vector<int32_t> paceAfterLanding;   // index n: the pace after StepPace of landing n
    std::vector<int32_t> eventAfterLanding;  // landings followed by a pace event
    // Runs parallel to eventAfterLanding: entry i is the pace that event i left behind.
    std::vector<int32_t> paceAfterEvent;
};

Course RunLandings(Board& board, int32_t landings) {
    Course course;
    // The pace before any landing fills index 0, so that the index equals the landing number.
    course.paceAfterLanding.push_back(board.pace);
    for (int32_t n = 1; n <= landings; ++n) {
        board.StepPace();
        // Stored before StepMascot is called, so a landing that starts an event shows 60 or 110
        // here and not the pace after the event.
        course.paceAfterLanding.push_back(board.pace);
        if (board.StepMascot().eventRuns) {
            // The call in the condition above was the event's first frame. The limit of 1000, well
            // over the 340 calls of an event, ends the loop if an event never finishes.
            int32_t frames = 1;
            while (board.StepMascot().eventRuns && frames < 1000)
                ++frames;
            course.eventAfterLanding.push_back(n);
            course.paceAfterEvent.push_back(board.pace);
        }
    }
    return course;
}

// Sixty even landings bring the pace to 60 at landing 120. The event leaves 61, and 39 more even
// landings give 100 at 198. From there each fifth landing adds one: 101 at 200 and 110 at 245.
// That event drops it to 100, and ten steps of five landings repeat the climb every 50 landings.
TEST_F(PaceTest, TheCourseOfThePaceInOneGame) {
    Board board = HighBoard();
    const Course course = RunLandings(board, 400);

    EXPECT_EQ(course.paceAfterLanding[119], 59);
    EXPECT_EQ(course.paceAfterLanding[120], 60);
    EXPECT_EQ(course.paceAfterLanding[122], 62);
    EXPECT_EQ(course.paceAfterLanding[197], 99);
    EXPECT_EQ(course.paceAfterLanding[198], 100);
    EXPECT_EQ(course.paceAfterLanding[199], 100);
    EXPECT_EQ(course.paceAfterLanding[200], 101);
    EXPECT_EQ(course.paceAfterLanding[245], 110);
    EXPECT_EQ(course.paceAfterLanding[250], 101);
    EXPECT_EQ(course.paceAfterLanding[295], 110);
    EXPECT_EQ(course.eventAfterLanding, (std::vector<int32_t>{120, 245, 295, 345, 395}));
    EXPECT_EQ(course.paceAfterEvent, (std::vector<int32_t>{61, 100, 100, 100, 100}));
    for (size_t n = 1; n < course.paceAfterLanding.size(); ++n) {
        const int32_t before = course.paceAfterLanding[n - 1];
        const int32_t after = course.paceAfterLanding[n];
        EXPECT_LE(after, 110) << "landing " << n;
        // Landing 246, for example, reads 100 after 110, a fall that the checks below would
        // reject.
        if (before == 60 || before == 110) continue;  // an event moved the pace between the two landings
        EXPECT_GE(after - before, 0) << "landing " << n;
        EXPECT_LE(after - before, 1) << "landing " << n;
        if (before < 100 && n % 2 == 1) {
            EXPECT_EQ(after, before) << "odd landing " << n;
        }
    }
}

// The landing counter outlives a game while the pace starts again. Had the count restarted, the
// eighth landing here would be number 45; the rows rise at 40, 48 and 56 instead.
TEST_F(PaceTest, LandingNumbersRunOnIntoTheNextGame) {
    // The game before ended after landing 37; a new game empties the kinds and raises four rows.
    ruleCounters.landingCounter = 37;
    Board board = HighBoard();
    board.NewGame();
    // Drops whatever NewGame played, so that only the landings' sounds are left to look at.
    ForgetRecords();

    std::vector<int32_t> risingLandings;
    for (int32_t n = 38; n <= 56; ++n) {
        const size_t soundsBefore = Sounds().size();
        board.StepPace();
        ASSERT_EQ(ruleCounters.landingCounter, n);
        // A raised row is noticed by its sound. The four rows of a new game reach row 9, so no
        // column is low and only the eighth landings can raise one.
        if (Sounds().size() > soundsBefore) risingLandings.push_back(n);
    }
    EXPECT_EQ(risingLandings, (std::vector<int32_t>{40, 48, 56}));
    // Ten even landings give exactly 10, so the new game began at pace 0.
    EXPECT_EQ(board.pace, 10) << "landings 38, 40, ..., 56 are even";
}

}  // namespace
