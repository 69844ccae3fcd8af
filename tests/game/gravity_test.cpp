// StepGravity: the twenty-call rhythm, discs falling one row per step, full one-colour rows clearing.
#include <gtest/gtest.h>

#include <vector>

#include "game/random.h"
#include "tests/game/board_picture.h"
#include "tests/game/rules_fixture.h"

namespace {

using GravityTest = RulesTest;

// Calls StepGravity nineteen times expecting false and no change, then once more; returns that result.
bool TwentyCalls(Board& board) {
    // As with the flip rhythm, the count is kept in ruleCounters.gravityCounter and must be 0 on
    // entry. The whole board is compared, so a fall or a cleared row on an early call is caught.
    const Board before = board;
    for (int call = 1; call <= 19; ++call) {
        EXPECT_FALSE(board.StepGravity()) << "call " << call << " of twenty";
        EXPECT_TRUE(SameBoard(board, before)) << "call " << call << " of twenty changed the board";
    }
    // False means that something fell or a row was cleared in this step; true means that the board
    // was already at rest.
    return board.StepGravity();
}

TEST_F(GravityTest, AQuietBoardIsTrueOnTheTwentiethCallAndTheRhythmStartsAgain) {
    // The upper disc rests on the one in column 2, and the empty column 7 keeps the bottom row
    // from being full, so there is nothing to do.
    Board board = PictureBoard({"..x.....", "oxoxoxo."});
    const Board before = board;
    EXPECT_TRUE(TwentyCalls(board));
    EXPECT_EQ(ruleCounters.gravityCounter, 0);
    EXPECT_TRUE(TwentyCalls(board));
    EXPECT_TRUE(SameBoard(board, before));
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(GravityTest, AStackOfFiveOverAOneRowGapComesDownTogetherInOneStep) {
    Board board =
        PictureBoard({"..o.....", "..X.....", "..m.....", "..x.....", "..T.....", "........", "..o....."});
    // Kind, face and target must move together. A cell that left its target behind would stop its
    // turn or turn the wrong way after the fall.
    SetCell(board, 2, 8, CellKind::Mystery, 2, 4);  // part-way through a turn: all three layers travel
    Board expected = PictureBoard({"..o.....", "..X.....", "..m.....", "..x.....", "..T.....", "..o....."});
    SetCell(expected, 2, 9, CellKind::Mystery, 2, 4);

    // The gap is at row 11. The five discs in rows 6 to 10 all move to rows 7 to 11 within this
    // one step, not one disc per step from the bottom.
    EXPECT_FALSE(TwentyCalls(board));
    EXPECT_TRUE(SameBoard(board, expected));
    EXPECT_TRUE(TwentyCalls(board));
    EXPECT_TRUE(SameBoard(board, expected));
}

TEST_F(GravityTest, AThreeRowGapTakesThreeSteps) {
    // The upper four discs start in rows 2 to 5, above a gap in rows 6 to 8, with the lower four
    // at rest in rows 9 to 12.
    Board board = PictureBoard({".....x..", ".....o..", ".....x..", ".....o..", "........", "........",
                                "........", ".....x..", ".....x..", ".....o..", ".....o.."});
    // Pictures are aligned to the bottom row, so each shorter picture puts its top disc one row
    // lower: row 3, then 4, then 5.
    const std::initializer_list<std::string_view> afterStep[] = {
        {".....x..", ".....o..", ".....x..", ".....o..", "........", "........", ".....x..", ".....x..",
         ".....o..", ".....o.."},
        {".....x..", ".....o..", ".....x..", ".....o..", "........", ".....x..", ".....x..", ".....o..",
         ".....o.."},
        {".....x..", ".....o..", ".....x..", ".....o..", ".....x..", ".....x..", ".....o..", ".....o.."},
    };
    for (size_t step = 0; step < std::size(afterStep); ++step) {
        EXPECT_FALSE(TwentyCalls(board)) << "step " << step + 1;
        EXPECT_TRUE(SameBoard(board, PictureBoard(afterStep[step]))) << "step " << step + 1;
    }
    EXPECT_TRUE(TwentyCalls(board)) << "the fourth step finds the column compact";
}

TEST_F(GravityTest, ADiscInRowZeroFallsIntoAGapBelowIt) {
    Board board =
        PictureBoard({"..X.....", "........", "..o.....", "..x.....", "..o.....", "..x.....", "..o.....",
                      "..x.....", "..o.....", "..x.....", "..o.....", "..x.....", "..o....."});
    Board expected = board;
    // The cell left behind in row 0 is expected to become Empty with its face and target still 4,
    // so an Empty cell can go on showing a colour.
    SetCell(expected, 2, 0, CellKind::Empty, 4, 4);
    SetCell(expected, 2, 1, CellKind::Plain, 4, 4);
    EXPECT_FALSE(TwentyCalls(board));
    EXPECT_TRUE(SameBoard(board, expected));
    EXPECT_TRUE(TwentyCalls(board));
}

TEST_F(GravityTest, AFullOneColourRowClearsWithItsStoneAndMysteryWithoutAReveal) {
    Board board = PictureBoard({"X.......", "XXTXMXXX"});
    // A score already pending shows that the clear adds to it: 7 + 400 = 407.
    board.pendingScore = 7;

    // The row counts as one colour by the faces shown, whatever the kinds are. Clearing it is a
    // change, so the step returns false even though nothing fell.
    EXPECT_FALSE(TwentyCalls(board));
    EXPECT_TRUE(SameBoard(board, [] {
        Board b = PictureBoard({"X.......", "........"});
        b.pendingScore = 407;
        return b;
    }()));
    // One cleared row asks for sound 3 once.
    EXPECT_EQ(Sounds(), std::vector<int32_t>{3});
    EXPECT_EQ(RandDrawCount(), 0u);

    // The disc above the cleared row falls on the next step, not in the clearing one.
    EXPECT_FALSE(TwentyCalls(board));
    // With row 12 now empty, the disc comes down from row 11. Alone in its row it completes
    // nothing, so the step after this one is quiet and the score stays.
    EXPECT_EQ(board.kind[CellIndex(0, 12)], CellKind::Plain);
    EXPECT_EQ(board.kind[CellIndex(0, 11)], CellKind::Empty);
    EXPECT_TRUE(TwentyCalls(board));
    EXPECT_EQ(board.pendingScore, 407);
}

TEST_F(GravityTest, RowsThatAreNotFullAndOfOneColourStay) {
    const struct {
        const char* name;
        std::initializer_list<std::string_view> picture;
        // Used for a face that the picture does not give: face 3 in column 6 is not yet equal to
        // the 4 of its neighbours, so that row must wait until the turn is over.
        int32_t oddColumn;  // a cell to give an odd face, or -1
        int32_t oddFace;
    } cases[] = {
        {"both colours", {"xxxxxxxo"}, -1, 0},
        {"both colours, column 0 the odd one", {"oxxxxxxx"}, -1, 0},
        {"seven discs and an Empty cell showing the same face", {"xxx,xxxx"}, -1, 0},
        {"one disc part-way through its turn", {"xxxxxxxx"}, 6, 3},
        {"row 0 beside an Empty cell showing the same face",
         {",xxxxxxx", "xoxoxoxo", "oxoxoxox", "xoxoxoxo", "oxoxoxox", "xoxoxoxo", "oxoxoxox", "xoxoxoxo",
          "oxoxoxox", "xoxoxoxo", "oxoxoxox", "xoxoxoxo", "oxoxoxox"},
         -1,
         0},
        {"a Stone showing the other colour", {"ooooTooo"}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCountersForTest();
        // Sounds recorded in an earlier case would otherwise count against this one.
        ForgetRecords();
        Board board = PictureBoard(c.picture);
        if (c.oddColumn >= 0) board.face[CellIndex(c.oddColumn, 12)] = c.oddFace;
        const Board before = board;
        // True on the first step shows both that no row was cleared and that none of these boards
        // has a disc left to fall.
        EXPECT_TRUE(TwentyCalls(board));
        EXPECT_TRUE(SameBoard(board, before));
        EXPECT_TRUE(Sounds().empty());
    }
}

TEST_F(GravityTest, TwoRowsClearedInOneStepScoreFourHundredAndEightHundred) {
    const struct {
        const char* name;
        std::initializer_list<std::string_view> picture;
    } cases[] = {
        {"both rows full already", {"oooooooo", "XXXXXXXX"}},
        // Column 3's two discs fall one row and complete both rows in the same step.
        {"both rows completed by this step's fall", {"...o....", "oooXoooo", "XXX.XXXX"}},
    };
    // The second case needs the fall to come before the search for full rows: column 3 drops from
    // rows 10 and 11 to rows 11 and 12, and only then are both rows complete.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCountersForTest();
        ForgetRecords();
        Board board = PictureBoard(c.picture);
        EXPECT_FALSE(TwentyCalls(board));
        // The second row of the same step counts double: 400 + 800 = 1200. The two rows differ in
        // colour, so each is judged by itself.
        EXPECT_EQ(board.pendingScore, 1200);
        // The sound is asked for once per row, not once per step.
        EXPECT_EQ(Sounds(), (std::vector<int32_t>{3, 3}));
        for (int32_t i = 0; i < kCells; ++i)
            EXPECT_EQ(board.kind[i], CellKind::Empty) << "cell " << i;
    }
}

TEST_F(GravityTest, RowsClearedOnDifferentStepsScoreFourHundredEach) {
    // Row 12 clears on the first step; column 3's disc needs two more steps to complete the new row 12.
    Board board = PictureBoard({"...o....", "........", "ooo.oooo", "XXXXXXXX"});
    // Step 1 clears row 12 while column 3's disc falls from row 9 to 10. Step 2 brings the seven
    // discs to row 12 and that disc to 11. Step 3 drops it into the hole and clears the row. Step
    // 4 is quiet.
    const int32_t expectedScore[] = {400, 400, 800, 800};
    const size_t expectedSounds[] = {1, 1, 2, 2};
    for (int step = 0; step < 4; ++step) {
        const bool quiet = TwentyCalls(board);
        EXPECT_EQ(quiet, step == 3) << "step " << step + 1;
        // The doubling starts again with each step: the second clear adds 400, not 800, so the
        // total ends at 800 and not 1200.
        EXPECT_EQ(board.pendingScore, expectedScore[step]) << "step " << step + 1;
        EXPECT_EQ(Sounds().size(), expectedSounds[step]) << "step " << step + 1;
    }
    for (int32_t i = 0; i < kCells; ++i)
        EXPECT_EQ(board.kind[i], CellKind::Empty) << "cell " << i;
}

}  // namespace
