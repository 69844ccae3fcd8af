// StepMascot: the mood by rows 3 and 6, and the 340 frames of the pace event with its pictures and plantings.
#include <gtest/gtest.h>

#include <vector>

#include "game/random.h"
#include "tests/game/board_picture.h"
#include "tests/game/rules_fixture.h"

// How a failed expectation shows a picture.
void PrintTo(const MascotPicture& p, std::ostream* out) {
    *out << "{pose " << p.pose << ", frame " << p.frame << "}";
}

namespace {

MascotPicture MoodFrame(int32_t m) {
    return {MascotPicture::Mood, m};
}
MascotPicture EventFrame(int32_t j) {
    return {MascotPicture::Event, j};
}
const MascotPicture kHoldFrame = {MascotPicture::Hold, 0};

class MascotTest : public RulesTest {};

// A full board of Plain discs of both colours with a few Stones, Mystery discs and empty cells.
Board MixedBoard() {
    Board board =
        PictureBoard({"...x....", "..oxx.o.", ".oxTxoxo", "oxoxmxox", "xoxoxoxo", "oxtxoxox", "xoMoxoxo",
                      "oxoxoxTx", "xoxoxoxo", "oxoxoxox", "xoxmxoxo", "oxoxoxox", "TxoxoxoT"});
    SetCell(board, 3, 0, CellKind::Plain, 4, 0);  // captured in row 0, so never turned
    return board;
}

// Rows 3 and 6 alone decide the mood, and row 3 is the stronger: a disc there gives 2 with or
// without one in row 6. Discs at rows 4 and 5 over a gap stand higher than row 6 and still give 0,
// so the rule is not the height of the topmost disc.
TEST_F(MascotTest, TheMoodShowsHowHighTheDiscsStand) {
    const struct {
        const char* name;
        std::vector<int32_t> rows;  // one disc in each of these rows, in the given column
        int32_t mood;
    } cases[] = {
        {"rows 7 to 12 only", {7, 8, 9, 10, 11, 12}, 0},
        {"rows 4 and 5 over a gap", {4, 5}, 0},
        {"rows 0 to 2 over a gap", {0, 1, 2}, 0},
        {"row 6", {6, 7, 8, 9, 10, 11, 12}, 1},
        {"row 6 alone", {6}, 1},
        {"row 3", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 2},
        {"row 3 without row 6", {3}, 2},
    };
    for (const auto& c : cases) {
        // One column holds all the discs in each round, so a disc in any of the columns must be
        // enough to set the mood.
        for (int32_t column = 0; column < kColumns; ++column) {
            SCOPED_TRACE(::testing::Message() << c.name << ", column " << column);
            // Empty cells with a stale face of colour 1, which must not count as discs.
            Board board = PictureBoard({",,,,,,,,", ",,,,,,,,", ",,,,,,,,", ",,,,,,,,", ",,,,,,,,",
                                        ",,,,,,,,", ",,,,,,,,", ",,,,,,,,", ",,,,,,,,", ",,,,,,,,",
                                        ",,,,,,,,", ",,,,,,,,", ",,,,,,,,"});
            for (const int32_t row : c.rows)
                SetCell(board, column, row, CellKind::Plain, 4, 4);
            // One below 60, the nearest pace that starts an event, so the call must show the mood
            // and change nothing on the board.
            board.pace = 59;
            const Board before = board;
            ForgetRecords();
            const MascotStep step = board.StepMascot();
            EXPECT_FALSE(step.eventRuns);
            EXPECT_EQ(step.picture, MoodFrame(c.mood));
            EXPECT_TRUE(SameBoard(board, before));
            EXPECT_TRUE(Sounds().empty());
            EXPECT_EQ(ruleCounters.eventCounter, 0);
        }
    }
    // Counted from SetUp over all the cases: neither building the boards nor showing a mood may
    // use up random numbers.
    EXPECT_EQ(RandDrawCount(), 0u);
}

// The picture of event time t.
MascotPicture EventPicture(int32_t t) {
    // Integer division gives the frame: t = 19 gives 0 + 1 = 1 and t = 20 gives 1 + 1 = 2. As t
    // starts at 1, the first frame is shown for 19 calls and the next two for 20 each.
    if (t < 60) return EventFrame(t / 20 + 1);
    if (t <= 280) return kHoldFrame;
    // Counts back from the end: t = 281 gives 59 / 20 + 1 = 3, t = 301 gives 39 / 20 + 1 = 2, and
    // t = 340 gives 1.
    return EventFrame((340 - t) / 20 + 1);
}

// An event starts at pace 60 or 110 and must leave that pace when it ends, to 61 or 100, or the
// next call would start it again.
TEST_F(MascotTest, ThePaceEventRunsExactlyThreeHundredAndFortyCalls) {
    const struct {
        int32_t pace;
        int32_t after;
    } cases[] = {{60, 61}, {110, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "event at pace " << c.pace);
        ResetCountersForTest();
        Board board = MixedBoard();
        board.pace = c.pace;
        int32_t trueResults = 0;
        for (int32_t t = 1; t <= 340; ++t) {
            ForgetRecords();
            const MascotStep step = board.StepMascot();
            trueResults += step.eventRuns;
            // The last call still shows an event picture but already returns false, so a caller
            // that loops while eventRuns is true makes all 340 calls and counts 339 true results.
            EXPECT_EQ(step.eventRuns, t < 340) << "t = " << t;
            EXPECT_EQ(step.picture, EventPicture(t)) << "t = " << t;
            // The counter holds the time of the call just made, up to 339. The 340th call puts it
            // back to 0, and only then does the pace change.
            EXPECT_EQ(ruleCounters.eventCounter, t == 340 ? 0 : t) << "t = " << t;
            EXPECT_EQ(board.pace, t == 340 ? c.after : c.pace) << "t = " << t;
            if (t == 1) {
                // Asserted, because the next line reads the first element.
                ASSERT_FALSE(Sounds().empty());
                EXPECT_EQ(Sounds()[0], 6);
            } else {
                // Sound 6 belongs to the first call alone. Other sounds are let through here, as
                // plantings play 7.
                for (const int32_t sound : Sounds())
                    EXPECT_NE(sound, 6) << "t = " << t;
            }
        }
        EXPECT_EQ(trueResults, 339);
        // The event is over: the next call shows the mood and plays nothing.
        ForgetRecords();
        const MascotStep after = board.StepMascot();
        EXPECT_FALSE(after.eventRuns);
        // MixedBoard has discs in row 3, and a planting changes a disc's kind without emptying its
        // cell, so the mood is 2.
        EXPECT_EQ(after.picture, MoodFrame(2));
        EXPECT_TRUE(Sounds().empty());
        EXPECT_EQ(ruleCounters.eventCounter, 0);
    }
}

// The edges of each stretch are written out by hand here, so that a mistake in the formula of
// EventPicture cannot hide the same mistake in the game.
TEST_F(MascotTest, TheEventShowsFramesOneTwoThreeTwentyFramesEachHoldsFrom60To280ThenThreeTwoOne) {
    const struct {
        int32_t t;
        MascotPicture picture;
    } cases[] = {
        {1, EventFrame(1)},   {19, EventFrame(1)},  {20, EventFrame(2)},  {39, EventFrame(2)},
        {40, EventFrame(3)},  {59, EventFrame(3)},  {60, kHoldFrame},     {280, kHoldFrame},
        {281, EventFrame(3)}, {300, EventFrame(3)}, {301, EventFrame(2)}, {320, EventFrame(2)},
        {321, EventFrame(1)}, {340, EventFrame(1)},
    };
    // One bottom row is enough: the event's pictures do not depend on how high the discs stand.
    Board board = PictureBoard({"xoxoxoxo"});
    board.pace = 60;
    std::vector<MascotPicture> shown;
    for (int32_t t = 1; t <= 340; ++t)
        shown.push_back(board.StepMascot().picture);
    for (const auto& c : cases) {
        // The list starts with t = 1, so time t is at index t - 1.
        EXPECT_EQ(shown[static_cast<size_t>(c.t - 1)], c.picture) << "t = " << c.t;
    }
}

TEST_F(MascotTest, PlantingDrawsColumnThenRowAtTimesSixtyToTwoHundredEightyAndTurnsPlainIntoMystery) {
    Board board = MixedBoard();
    board.pace = 110;
    // Replay the 23 attempts: a Plain cell becomes a Mystery keeping its face and target, with sound 7.
    Board expected = board;
    // A copy runs ahead to work out the result; replay_ itself is moved on only after the game has
    // drawn the same numbers.
    ReplayRand replay = replay_;
    std::vector<int32_t> expectedSounds = {6};
    int32_t planted = 0;
    int32_t lost = 0;
    // From 60 to 280 in steps of 10 makes 220 / 10 + 1 = 23 attempts.
    for (int32_t t = 60; t <= 280; t += 10) {
        // The column must be drawn before the row. The sequence starts 41, 18467, so the first
        // attempt goes to column 41 % 8 = 1 and row 18467 % 13 = 7.
        const int32_t column = replay.Next() % 8;
        const int32_t row = replay.Next() % 13;
        // A reference into the expected board, so earlier plantings count: the third attempt draws
        // 19169 and 15724, hits column 1, row 7 again, finds a Mystery there and is lost.
        int32_t& kind = expected.kind[CellIndex(column, row)];
        if (kind == CellKind::Plain) {
            kind = CellKind::Mystery;
            expectedSounds.push_back(7);
            ++planted;
        } else {
            ++lost;
        }
    }
    expected.pace = 100;
    // Both outcomes must occur, or the comparison below would leave one of them untested.
    ASSERT_GT(planted, 0);
    ASSERT_GT(lost, 0) << "the board should make some attempts fail";

    for (int32_t t = 1; t <= 340; ++t) {
        const uint64_t drawsBefore = RandDrawCount();
        const size_t soundsBefore = Sounds().size();
        board.StepMascot();
        const bool attempt = t >= 60 && t <= 280 && t % 10 == 0;
        // Two numbers are drawn at an attempt whether it succeeds or not, and none at any other
        // time.
        EXPECT_EQ(RandDrawCount() - drawsBefore, attempt ? 2u : 0u) << "t = " << t;
        // At attempts a sound may or may not come; the whole list is compared at the end.
        if (!attempt && t > 1) {
            EXPECT_EQ(Sounds().size(), soundsBefore) << "t = " << t;
        }
    }
    // The game has now drawn the 46 numbers the copy drew, so replay_ is at its position again.
    replay_ = replay;
    EXPECT_EQ(RandDrawCount(), 46u);
    EXPECT_TRUE(SameBoard(board, expected));
    EXPECT_EQ(Sounds(), expectedSounds);
}

TEST_F(MascotTest, PlantingOnAnythingButPlainChangesNothingAndIsSilent) {
    for (const int32_t kind : {CellKind::Empty, CellKind::Mystery, CellKind::Stone}) {
        SCOPED_TRACE(::testing::Message() << "every cell of kind " << kind);
        ResetCountersForTest();
        ForgetRecords();
        Board board = PictureBoard({});
        // Cells are numbered down each column, kRows to a column. Faces and targets alternate
        // between 0 and 4, so a change to either shows for both values.
        for (int32_t i = 0; i < kCells; ++i)
            SetCell(board, i / kRows, i % kRows, kind, 4 * (i % 2), 4 * (i % 2));
        board.pace = 60;
        Board expected = board;
        // The pace is the one thing the event may change on such a board.
        expected.pace = 61;
        // The draw count runs on from one kind to the next, so only the difference is compared.
        const uint64_t drawsBefore = RandDrawCount();
        for (int32_t t = 1; t <= 340; ++t)
            board.StepMascot();
        EXPECT_TRUE(SameBoard(board, expected));
        EXPECT_EQ(Sounds(), std::vector<int32_t>{6});
        EXPECT_EQ(RandDrawCount() - drawsBefore, 46u) << "the numbers are drawn all the same";
    }
}

}  // namespace
