// Reset, AdvanceQueue and PushRow: what they leave on the board and which random numbers they draw.
#include <gtest/gtest.h>

#include <cstring>

#include "game/random.h"
#include "tests/game/board_picture.h"
#include "tests/game/rules_fixture.h"

namespace {

using BoardTest = RulesTest;

// A board full of values no rule would leave, as the record holds before its first Reset.
Board GarbageBoard() {
    Board board;
    for (int32_t i = 0; i < kCells; ++i) {
        // Gives the kinds 1 to 6 in turn (cell 0 holds 1, cell 5 holds 6, cell 6 holds 1 again),
        // so no cell starts out Empty and a cell that Reset skips is noticed.
        board.kind[i] = 1 + i % 6;
        board.face[i] = 1 + i % 4;  // never 0, which is also the value of Empty
        // A different target in every cell, so that a value moved from one cell to another shows
        // as well as one overwritten.
        board.target[i] = 7 + i;
    }
    // Each scalar from here on differs from what Reset must leave, so a field it forgets fails its
    // check.
    board.pieceColour = 9;
    board.nextColour = -3;
    board.afterNextColour = 12;
    board.pieceColumn = 77;
    board.pieceRow = -8;
    board.pace = 55;
    board.pendingScore = 1234;
    return board;
}

// Adds up the comparison results, each counting as 0 or 1, over one row only.
int32_t CountKind(const Board& board, int32_t row, int32_t kind) {
    int32_t count = 0;
    for (int32_t column = 0; column < kColumns; ++column)
        count += board.kind[CellIndex(column, row)] == kind;
    return count;
}

TEST_F(BoardTest, ResetEmptiesTheKindsZeroesPaceAndScoreAndFillsTheQueueFromThreeNumbers) {
    Board board = GarbageBoard();
    const Board before = board;
    // Five different non-zero values, so that a counter set to zero or mixed up with another is
    // seen.
    ruleCounters.fallCounter = 3;
    ruleCounters.flipCounter = 4;
    ruleCounters.gravityCounter = 5;
    ruleCounters.landingCounter = 6;
    ruleCounters.eventCounter = 7;

    board.Reset();

    for (int32_t i = 0; i < kCells; ++i) {
        EXPECT_EQ(board.kind[i], CellKind::Empty) << "cell " << i;
        // The face and target layers are left as they were.
        EXPECT_EQ(board.face[i], before.face[i]) << "cell " << i;
        EXPECT_EQ(board.target[i], before.target[i]) << "cell " << i;
    }
    EXPECT_EQ(board.pace, 0);
    EXPECT_EQ(board.pendingScore, 0);
    EXPECT_EQ(board.pieceColumn, 4);
    EXPECT_EQ(board.pieceRow, 0);
    // The first three numbers from the starting state are 41, 18467 and 6334.
    EXPECT_EQ(board.pieceColour, 1);
    // An odd number gives colour 1 and an even one colour 0: 41 and 18467 give 1 and 1, 6334 gives
    // 0.
    EXPECT_EQ(board.nextColour, 1);
    EXPECT_EQ(board.afterNextColour, 0);
    EXPECT_EQ(RandDrawCount(), 3u);
    EXPECT_TRUE(Sounds().empty());
    // No new game and no Reset touches the shared counters.
    EXPECT_EQ(ruleCounters.fallCounter, 3);
    EXPECT_EQ(ruleCounters.flipCounter, 4);
    EXPECT_EQ(ruleCounters.gravityCounter, 5);
    EXPECT_EQ(ruleCounters.landingCounter, 6);
    EXPECT_EQ(ruleCounters.eventCounter, 7);
}

TEST_F(BoardTest, ResetTakesTheQueueColoursFromTheFirstSecondAndThirdNumberInThatOrder) {
    // A place where the three numbers are odd, even, even: any other order of use shows.
    SkipRandomUntil(
        [](ReplayRand& r) { return r.Next() % 2 == 1 && r.Next() % 2 == 0 && r.Next() % 2 == 0; });
    Board board = GarbageBoard();
    board.Reset();
    EXPECT_EQ(board.pieceColour, 1);
    EXPECT_EQ(board.nextColour, 0);
    EXPECT_EQ(board.afterNextColour, 0);
}

TEST_F(BoardTest, AdvanceQueueMovesTheQueueOnAndDrawsOneColourOddMeaningColourOne) {
    for (const int32_t parity : {0, 1}) {
        SCOPED_TRACE(parity);
        // Both parities are tried, since with one alone a fixed colour could pass for a drawn one.
        SkipRandomUntil([parity](ReplayRand& r) { return r.Next() % 2 == parity; });
        Board board = PictureBoard({"xoxoxoxo"});
        // Neighbouring queue places hold different colours, so a colour that stays where it was is
        // noticed.
        board.pieceColour = 0;
        board.nextColour = 1;
        board.afterNextColour = 0;
        // Away from the starting cell (4, 0), so that the test sees the piece being put back
        // there.
        board.pieceColumn = 2;
        board.pieceRow = 9;
        // Copied before the call, so the comparison also covers what must not change: the cells,
        // the pace and the pending score.
        Board expected = board;
        expected.pieceColour = 1;
        expected.nextColour = 0;
        expected.afterNextColour = parity;
        expected.pieceColumn = 4;
        expected.pieceRow = 0;
        const uint64_t drawsBefore = RandDrawCount();

        board.AdvanceQueue();
        // Keeps the replay in step with the one number AdvanceQueue drew; otherwise the search in
        // the second pass would start from a different place.
        replay_.Next();

        EXPECT_TRUE(SameBoard(board, expected));
        EXPECT_EQ(RandDrawCount() - drawsBefore, 1u);
    }
}

TEST_F(BoardTest, PushRowFromTheStartingStateBringsInTheRowTheFirstTenNumbersGive) {
    // 41 18467 6334 26500 19169 15724 11478 29358: even numbers give colour 1; 26962 % 4 = 2 gives a Mystery;
    // 24464 % 8 = 0 puts it in column 0.
    Board board = PictureBoard({});
    // The parity is the reverse of the queue's. The odd numbers 41, 18467 and 19169 give colour 0
    // in columns 0, 1 and 4, the other five give colour 1. The Mystery keeps the colour drawn for
    // its column, hence the lower case m.
    board.PushRow();
    EXPECT_TRUE(SameBoard(board, PictureBoard({"moxxoxxx"})));
    EXPECT_EQ(RandDrawCount(), 10u);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(BoardTest, PushRowDrawsEightColoursColumnByColumnThenTheSpecialKindThenItsColumn) {
    const struct {
        const char* name;
        bool stone;
    } cases[] = {{"Mystery when r1 % 4 is not 0", false}, {"Stone when r1 % 4 is 0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool stone = c.stone;
        // Passes over the eight colour numbers and tests the ninth, which chooses the special
        // kind.
        SkipRandomUntil([stone](ReplayRand& r) {
            for (int i = 0; i < 8; ++i)
                r.Next();
            return (r.Next() % 4 == 0) == stone;
        });
        const Board board0 = PictureBoard({"..x.....", ".oM...T.", "xotS.oox"});
        Board board = board0;
        // The expected board is worked out on a copy, and replay_ takes over its position only
        // after the real push has drawn the same ten numbers.
        ReplayRand replay = replay_;
        const Board expected = ExpectedAfterPushRow(board0, replay);
        const uint64_t drawsBefore = RandDrawCount();

        board.PushRow();
        replay_ = replay;

        EXPECT_TRUE(SameBoard(board, expected));
        EXPECT_EQ(RandDrawCount() - drawsBefore, 10u);
        // Only the new row is counted: the special discs that board0 already held are in row 11 or
        // higher by now.
        EXPECT_EQ(CountKind(board, 12, stone ? CellKind::Stone : CellKind::Mystery), 1);
        EXPECT_EQ(CountKind(board, 12, stone ? CellKind::Mystery : CellKind::Stone), 0);
    }
}

TEST_F(BoardTest, PushRowCarriesFacesAndTargetsOfDiscsPartWayThroughTheirTurn) {
    Board board = PictureBoard({"xxxxxxxx"});
    // The faces 2 and 3 equal neither 0 nor 4, so a push that finished the turn or started it
    // again would change them.
    SetCell(board, 2, 12, CellKind::Mystery, 2, 4);
    SetCell(board, 5, 12, CellKind::Plain, 3, 0);
    board.PushRow();
    EXPECT_EQ(board.kind[CellIndex(2, 11)], CellKind::Mystery);
    EXPECT_EQ(board.face[CellIndex(2, 11)], 2);
    EXPECT_EQ(board.target[CellIndex(2, 11)], 4);
    EXPECT_EQ(board.face[CellIndex(5, 11)], 3);
    EXPECT_EQ(board.target[CellIndex(5, 11)], 0);
}

TEST_F(BoardTest, PushRowOnAFullColumnLosesItsRowZeroDiscWithoutScoreOrSound) {
    for (const int32_t topKind : {CellKind::Plain, CellKind::Mystery, CellKind::Stone}) {
        SCOPED_TRACE(topKind);
        Board board =
            PictureBoard({"...x....", "...o....", "...x....", "...o....", "...x....", "...o....", "...x....",
                          "...o....", "...x....", "...o....", "...x....", "...o....", "...x...."});
        SetCell(board, 3, 0, topKind, 0, 0);
        // Not zero, so that clearing the score shows as well as adding to it.
        board.pendingScore = 21;
        ReplayRand replay = replay_;
        const Board expected = ExpectedAfterPushRow(board, replay);
        ForgetRecords();

        board.PushRow();
        replay_ = replay;

        EXPECT_TRUE(SameBoard(board, expected));
        // Column 3 is still full; its old row 1 (colour 0) is now row 0.
        for (int32_t row = 0; row < kRows; ++row)
            EXPECT_NE(board.kind[CellIndex(3, row)], CellKind::Empty) << row;
        // In the Plain pass the lost disc looks just like the one that replaces it; the Mystery
        // and Stone passes are the ones where this line tells them apart.
        EXPECT_EQ(board.kind[CellIndex(3, 0)], CellKind::Plain);
        EXPECT_EQ(board.face[CellIndex(3, 0)], 0);
        EXPECT_EQ(board.pendingScore, 21);
        EXPECT_TRUE(Sounds().empty());
    }
}

TEST_F(BoardTest, FourPushRowsOnAnEmptyBoardFillRowsNineToTwelveWithOneSpecialEach) {
    Board board = PictureBoard({});
    Board expected = board;
    ReplayRand replay = replay_;
    // All four expected pushes run first, on the replay alone; the board then draws the same 40
    // numbers in the same order.
    for (int i = 0; i < 4; ++i)
        expected = ExpectedAfterPushRow(expected, replay);

    for (int i = 0; i < 4; ++i)
        board.PushRow();

    EXPECT_TRUE(SameBoard(board, expected));
    EXPECT_EQ(RandDrawCount(), 40u);
    for (int32_t row = 0; row < kRows; ++row) {
        const int32_t empty = CountKind(board, row, CellKind::Empty);
        const int32_t specials =
            CountKind(board, row, CellKind::Mystery) + CountKind(board, row, CellKind::Stone);
        // Four pushes fill the lowest four of the 13 rows, 9 to 12, and nothing may reach higher.
        if (row < 9) {
            EXPECT_EQ(empty, kColumns) << "row " << row;
        } else {
            EXPECT_EQ(empty, 0) << "row " << row;
            EXPECT_EQ(specials, 1) << "row " << row;
            // No Empty, one special and seven Plain make up all eight columns, which leaves no
            // room for a Blast, Paint or Shift.
            EXPECT_EQ(CountKind(board, row, CellKind::Plain), kColumns - 1) << "row " << row;
        }
    }
    EXPECT_TRUE(Sounds().empty());
}

}  // namespace
