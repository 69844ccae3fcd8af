// StepFlip: the ten-call rhythm, turning captured discs one frame per step, revealing Mystery discs, row 0.
#include <gtest/gtest.h>

#include "game/random.h"
#include "tests/game/board_picture.h"
#include "tests/game/rules_fixture.h"

namespace {

using FlipTest = RulesTest;

// Calls StepFlip nine times expecting false and unchanged faces, then once more; returns that tenth result.
bool TenCalls(Board& board) {
    // The count to ten lives in ruleCounters.flipCounter, not in this helper, so it must stand at
    // 0 on entry. Called in the middle of a rhythm, the step would come before the tenth call and
    // both checks in the loop would fail.
    const Board before = board;
    for (int call = 1; call <= 9; ++call) {
        EXPECT_FALSE(board.StepFlip()) << "call " << call << " of ten";
        EXPECT_TRUE(SameBoard(board, before)) << "call " << call << " of ten changed the board";
    }
    // False means the step turned something, true that it found nothing left to turn. The board
    // after this call is left for the caller to check.
    return board.StepFlip();
}

TEST_F(FlipTest, WithNothingToTurnTheTenthCallIsTrueAndTheRhythmStartsAgain) {
    Board board = PictureBoard({"..o.....", "xxoMoT.x"});
    const Board before = board;
    EXPECT_TRUE(TenCalls(board));
    // Back at 0, the counter lets the next TenCalls start on a fresh count; without that the
    // second run below would not line up.
    EXPECT_EQ(ruleCounters.flipCounter, 0);
    EXPECT_TRUE(TenCalls(board));
    EXPECT_TRUE(SameBoard(board, before));
    // The M in the bottom row already shows its target face, so it is not turned and draws no
    // number.
    EXPECT_EQ(RandDrawCount(), 0u);
}

TEST_F(FlipTest, ACapturedDiscTurnsOneFrameEveryTenCallsAndTheFiftiethCallIsTrue) {
    // A face runs from 0 (colour 0) to 4 (colour 1), and a turn passes through every value
    // between, so a captured disc needs four steps whichever way it goes.
    const struct {
        const char* name;
        int32_t colour;    // of the landing disc
        int32_t faces[4];  // of a captured disc after each of the four moving steps
    } cases[] = {{"colour 1 to colour 0", 0, {3, 2, 1, 0}}, {"colour 0 to colour 1", 1, {1, 2, 3, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCountersForTest();
        Board board = PictureBoard({c.colour == 0 ? "oxxx...." : "xooo...."});
        // Columns 1 to 3 are caught between the landing disc and the disc of its own colour in
        // column 0. A different capture would make the face checks below meaningless, so the test
        // stops here if the count is wrong.
        ASSERT_EQ(board.PlaceDisc(4, 12, c.colour), 3);
        for (int step = 0; step < 4; ++step) {
            EXPECT_FALSE(TenCalls(board)) << "step " << step + 1;
            for (int32_t column = 1; column <= 3; ++column) {
                EXPECT_EQ(board.face[CellIndex(column, 12)], c.faces[step]) << "column " << column;
                // The capture sets the target once and the face walks towards it: for colour 0 the
                // target stays 0 while the face goes 4, 3, 2, 1, 0.
                EXPECT_EQ(board.target[CellIndex(column, 12)], FaceOfColour(c.colour));
                EXPECT_EQ(board.kind[CellIndex(column, 12)], CellKind::Plain);
            }
        }
        // Four moving steps use calls 1 to 40. Calls 41 to 50 make the step that finds every face
        // at its target, so a turn is reported finished one whole step after its last movement.
        EXPECT_TRUE(TenCalls(board)) << "the fifth step moves nothing";
    }
}

TEST_F(FlipTest, AMysteryRevealsOnTheSecondStepAtFaceTwoWithOneOrTwoNumbers) {
    const struct {
        const char* name;
        // A parity is the drawn number modulo 2. The -1 in parity2 stands for no second draw,
        // which the predicate below tests with p2 < 0.
        int parity1;  // of the first number drawn at the reveal
        int parity2;  // of the second, when one is drawn
        int32_t revealed;
        uint64_t draws;
    } cases[] = {
        {"odd gives Blast", 1, -1, CellKind::Blast, 1},
        {"even then even gives Paint", 0, 0, CellKind::Paint, 2},
        {"even then odd gives Shift", 0, 1, CellKind::Shift, 2},
    };
    // Both directions pass the middle face on the second step: 4, 3, 2 from colour 1 and 0, 1, 2
    // from colour 0.
    for (const int32_t from : {4, 0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(from == 4 ? "turning from colour 1" : "turning from colour 0");
            ResetCountersForTest();
            const int p1 = c.parity1;
            const int p2 = c.parity2;
            // The board has to draw numbers of the wanted parities, so the random sequence is
            // first brought to a place where the next one or two fit the case.
            SkipRandomUntil(
                [p1, p2](ReplayRand& r) { return r.Next() % 2 == p1 && (p2 < 0 || r.Next() % 2 == p2); });
            Board board = PictureBoard({"oxoxoxox"});
            // The target 4 - from is the opposite colour, 0 for 4 and 4 for 0. The other cells of
            // the row are at rest, so this cell alone keeps StepFlip from returning true.
            SetCell(board, 2, 12, CellKind::Mystery, from, 4 - from);
            const uint64_t start = RandDrawCount();
            const int32_t step = from == 4 ? -1 : 1;

            // The first step gives face 3 or 1, not yet the middle one, so the kind stays hidden
            // and no number is drawn.
            EXPECT_FALSE(TenCalls(board));
            EXPECT_EQ(board.face[CellIndex(2, 12)], from + step);
            EXPECT_EQ(board.kind[CellIndex(2, 12)], CellKind::Mystery) << "no reveal on the first step";
            EXPECT_EQ(RandDrawCount(), start);

            EXPECT_FALSE(TenCalls(board));
            EXPECT_EQ(board.face[CellIndex(2, 12)], 2);
            EXPECT_EQ(board.kind[CellIndex(2, 12)], c.revealed);
            EXPECT_EQ(RandDrawCount() - start, c.draws);

            // The reveal changes the kind but does not stop the turn: the remaining two steps go
            // on to the target face and must leave the revealed kind alone.
            for (int more = 3; more <= 4; ++more) {
                EXPECT_FALSE(TenCalls(board));
                EXPECT_EQ(board.kind[CellIndex(2, 12)], c.revealed) << "step " << more;
            }
            EXPECT_EQ(board.face[CellIndex(2, 12)], 4 - from);
            EXPECT_TRUE(TenCalls(board));
            // Counted from the same start, this shows that the steps after the reveal drew nothing
            // more.
            EXPECT_EQ(RandDrawCount() - start, c.draws);
            // The board has used up c.draws numbers of the real sequence. The replay is moved on
            // by as many, so that the search for the next case starts from the same place.
            for (uint64_t i = 0; i < c.draws; ++i)
                replay_.Next();
        }
    }
}

TEST_F(FlipTest, AMysteryRevealsOnlyWhenItsNewFaceIsTwo) {
    const struct {
        int32_t face;
        int32_t target;
        bool reveals;
    } cases[] = {{1, 0, false}, {3, 4, false}, {2, 0, false}, {2, 4, false}, {3, 0, true}, {1, 4, true}};
    // The test is on the face after the step. Face 3 with target 0 becomes 2 and reveals; face 2
    // with target 0 becomes 1 and does not, although it started in the middle.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "face " << c.face << " target " << c.target);
        ResetCountersForTest();
        ResetRandomForTest();  // 41 is odd: a reveal here makes a Blast with one number
        Board board = PictureBoard({"xxxxxxxx"});
        SetCell(board, 6, 12, CellKind::Mystery, c.face, c.target);
        EXPECT_FALSE(TenCalls(board));
        EXPECT_EQ(board.kind[CellIndex(6, 12)], c.reveals ? CellKind::Blast : CellKind::Mystery);
        EXPECT_EQ(RandDrawCount(), c.reveals ? 1u : 0u);
    }
}

TEST_F(FlipTest, RevealsInOneStepDrawInColumnThenRowOrder) {
    // Numbers odd, even, even: the first reveal is a Blast, the second a Paint. Column by column, each
    // column from the top, the first cell listed is scanned first.
    const struct {
        const char* name;
        int32_t firstColumn, firstRow, secondColumn, secondRow;
    } cases[] = {{"lower column first, though lower on the board", 2, 12, 5, 10},
                 {"within a column, the higher cell first", 3, 5, 3, 9}};
    // A scan in the wrong order would hand the odd number to the other cell, and Blast and Paint
    // would change places. In the first case a scan by rows would reach row 10 before row 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCountersForTest();
        SkipRandomUntil(
            [](ReplayRand& r) { return r.Next() % 2 == 1 && r.Next() % 2 == 0 && r.Next() % 2 == 0; });
        Board board = PictureBoard({});
        SetCell(board, c.firstColumn, c.firstRow, CellKind::Mystery, 1, 4);
        SetCell(board, c.secondColumn, c.secondRow, CellKind::Mystery, 1, 4);
        const uint64_t start = RandDrawCount();
        EXPECT_FALSE(TenCalls(board));
        EXPECT_EQ(board.kind[CellIndex(c.firstColumn, c.firstRow)], CellKind::Blast);
        EXPECT_EQ(board.kind[CellIndex(c.secondColumn, c.secondRow)], CellKind::Paint);
        // One number for the Blast and two for the Paint.
        EXPECT_EQ(RandDrawCount() - start, 3u);
        for (int i = 0; i < 3; ++i)
            replay_.Next();
    }
}

TEST_F(FlipTest, RowZeroIsNeverTurnedAndEmptyCellsAreNotTurned) {
    Board board = PictureBoard({});
    // Both row-0 cells differ from their targets, so a scan that took in row 0 would show: this
    // one would go to face 3, and the Mystery beside it would reach face 2 and draw a number.
    SetCell(board, 4, 0, CellKind::Plain, 4, 0);
    SetCell(board, 5, 0, CellKind::Mystery, 1, 4);
    SetCell(board, 3, 7, CellKind::Empty, 0, 4);  // a stale face and target left in an Empty cell
    const Board before = board;
    EXPECT_TRUE(TenCalls(board)) << "nothing below row 0 turns, so the first step moves nothing";
    EXPECT_TRUE(SameBoard(board, before));
    EXPECT_EQ(board.face[CellIndex(4, 0)], 4);
    EXPECT_EQ(board.face[CellIndex(5, 0)], 1);
    EXPECT_EQ(board.face[CellIndex(3, 7)], 0);
    EXPECT_EQ(RandDrawCount(), 0u);
}

TEST_F(FlipTest, AfterALandingInRowZeroOnlyTheLowerCaptureTurns) {
    // The row-0 landing of the capture tests: (3, 0) and (2, 0) are captured in row 0, (4, 1) below it.
    Board board =
        PictureBoard({".oxx....", ".xxox...", ".xxxo...", ".xxxx...", ".xxxx...", ".xxxx...", ".xxxx...",
                      ".xxxx...", ".xxxx...", ".xxxx...", ".xxxx...", ".xxxx...", ".xxxx..."});
    // Row 0 gives two captures, closed by the disc at (1, 0), and column 4 gives one, closed by
    // the disc at (4, 2).
    ASSERT_EQ(board.PlaceDisc(4, 0, 0), 3);
    // The loop counts the calls that returned false, so the final true call is added in the check.
    // The limit of 1000 keeps a turn that never ends from hanging the test.
    int calls = 0;
    while (!board.StepFlip() && calls < 1000)
        ++calls;
    // The disc at (4, 1) goes from 4 to 0 in four steps and the fifth is quiet, which makes 50
    // calls. The unturned row-0 captures do not hold up the end.
    EXPECT_EQ(calls + 1, 50);
    EXPECT_EQ(board.face[CellIndex(4, 1)], 0);
    EXPECT_EQ(board.face[CellIndex(3, 0)], 4) << "a capture in row 0 keeps its old face";
    EXPECT_EQ(board.face[CellIndex(2, 0)], 4);
    // The capture did set the target, so face 4 and target 0 stay different in this cell even
    // after StepFlip has returned true.
    EXPECT_EQ(board.target[CellIndex(3, 0)], 0);
}

}  // namespace
