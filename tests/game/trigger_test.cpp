// TriggerSpecial: the effect and sound of each revealed special, which special fires, one per call.
#include <gtest/gtest.h>

#include <vector>

#include "game/random.h"
#include "tests/game/board_picture.h"
#include "tests/game/rules_fixture.h"

namespace {

using SpecialTest = RulesTest;

// A full board of Plain discs and Stones in both colours, all at rest.
Board FullBoard() {
    return PictureBoard({"oxTxoxtx", "xoxoxoxo", "oxoxoxox", "tooxxoTo", "oxoxoxox", "xoxoxoxo", "oxoxToxo",
                         "xoxoxoxo", "oTxoxoxt", "xoxoxoxo", "oxoxoxox", "xoxtxoxo", "TxoxoxoT"});
}

// The return value is true when nothing fired and false when a special did, so repeated calls end
// with a true. A Mystery at rest, face and target both 4, does not count as a revealed special.
TEST_F(SpecialTest, WithNoRevealedSpecialNothingFires) {
    Board board = FullBoard();
    SetCell(board, 2, 5, CellKind::Mystery, 4, 4);
    const Board before = board;
    EXPECT_TRUE(board.TriggerSpecial());
    EXPECT_TRUE(SameBoard(board, before));
    EXPECT_TRUE(Sounds().empty());
}

// The expected board differs from the start only in kind: each Stone and the Blast become Plain,
// and every face and target stays. The second case shows that the Blast fires, sounds and is used
// up even with no Stone to change.
TEST_F(SpecialTest, ABlastShowingColourZeroTurnsEveryStoneIntoPlainAndItselfToo) {
    const struct {
        const char* name;
        Board board;
    } cases[] = {{"with stones of both colours", FullBoard()},
                 {"on a board without any Stone", PictureBoard({"xoxoxoxo", "oxoxoxox"})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the sounds of the case before are dropped first;
        // otherwise the exact comparison with a single sound would fail from the second case on.
        ForgetRecords();
        Board board = c.board;
        // A special counts as revealed when its face equals its target at 0 or 4, the two resting
        // faces: 0 shows colour 0 and 4 shows colour 1.
        SetCell(board, 5, 11, CellKind::Blast, 0, 0);
        Board expected = board;
        for (int32_t i = 0; i < kCells; ++i) {
            if (expected.kind[i] == CellKind::Stone || expected.kind[i] == CellKind::Blast)
                expected.kind[i] = CellKind::Plain;
        }
        EXPECT_FALSE(board.TriggerSpecial());
        EXPECT_TRUE(SameBoard(board, expected));
        EXPECT_EQ(Sounds(), std::vector<int32_t>{4});
    }
}

TEST_F(SpecialTest, ABlastShowingColourOneEmptiesItsThreeByThreeBlockClippedAtTheEdges) {
    const struct {
        const char* name;
        int32_t column;
        int32_t row;
        int32_t emptied;
    } cases[] = {
        {"top-left corner", 0, 0, 4},
        {"top-right corner", 7, 0, 4},
        {"bottom-left corner", 0, 12, 4},
        {"bottom-right corner", 7, 12, 4},
        {"left edge", 0, 6, 6},
        {"right edge", 7, 6, 6},
        {"top edge", 3, 0, 6},
        {"bottom edge", 4, 12, 6},
        {"inside", 3, 6, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRecords();
        Board board = FullBoard();
        SetCell(board, c.column, c.row, CellKind::Blast, 4, 4);
        Board expected = board;
        int32_t emptied = 0;
        for (int32_t column = c.column - 1; column <= c.column + 1; ++column) {
            for (int32_t row = c.row - 1; row <= c.row + 1; ++row) {
                // Cells off the board are skipped. At (0, 0) columns -1 to 1 and rows -1 to 1
                // shrink to 2 by 2, so 4 cells; at (0, 6) they shrink to 2 by 3, so 6.
                if (column < 0 || column >= kColumns || row < 0 || row >= kRows) continue;
                expected.kind[CellIndex(column, row)] = CellKind::Empty;
                ++emptied;
            }
        }
        // Checks the loop above against the number written in the table, so that a mistake in the
        // test's own clipping cannot hide one in the board's.
        ASSERT_EQ(emptied, c.emptied);
        const Board before = board;

        EXPECT_FALSE(board.TriggerSpecial());
        EXPECT_TRUE(SameBoard(board, expected));
        int32_t empty = 0;
        for (int32_t i = 0; i < kCells; ++i) {
            // FullBoard has no Empty cell, so counting over the whole board gives exactly the
            // cells this blast emptied.
            empty += board.kind[i] == CellKind::Empty;
            // Only the kind changes, in the emptied cells too.
            EXPECT_EQ(board.face[i], before.face[i]) << "cell " << i;
            EXPECT_EQ(board.target[i], before.target[i]) << "cell " << i;
        }
        EXPECT_EQ(empty, c.emptied);
        EXPECT_EQ(Sounds(), std::vector<int32_t>{1});
    }
}

TEST_F(SpecialTest, APaintRepaintsItsWholeColumnInTheColourItDoesNotShow) {
    for (const int32_t shown : {0, 4}) {
        SCOPED_TRACE(shown == 0 ? "Paint showing colour 0" : "Paint showing colour 1");
        ForgetRecords();
        // Column 6 holds eight discs, a Stone of each colour among them; its five Empty cells hold stale
        // faces.
        Board board =
            PictureBoard({"......,x", ".......o", "......,x", ".......o", "......,x", "......to", "oxoxoxxo",
                          "xoxoxoTx", "oxoxoxoo", "xoxoxoxx", "oxoxoxoo", "xoxoxoxx", "oxoxoxoo"});
        SetCell(board, 6, 9, CellKind::Paint, shown, shown);
        Board expected = board;
        // The resting faces are 0 and 4, so 4 - shown is the other one: a Paint showing 0 paints
        // 4, and one showing 4 paints 0.
        const int32_t paint = 4 - shown;
        for (int32_t row = 0; row < kRows; ++row) {
            expected.face[CellIndex(6, row)] = paint;
            expected.target[CellIndex(6, row)] = paint;
        }
        // The Paint's own cell is repainted with the rest of the column and becomes Plain. The
        // Stones in the column change colour but stay Stones, as no other kind is touched here.
        expected.kind[CellIndex(6, 9)] = CellKind::Plain;

        EXPECT_FALSE(board.TriggerSpecial());
        EXPECT_TRUE(SameBoard(board, expected));
        // The Empty cells of the column get the face and target too, and stay Empty.
        for (int32_t row = 0; row < 5; ++row) {
            EXPECT_EQ(board.kind[CellIndex(6, row)], CellKind::Empty);
            EXPECT_EQ(board.face[CellIndex(6, row)], paint) << "row " << row;
            EXPECT_EQ(board.target[CellIndex(6, row)], paint) << "row " << row;
        }
        EXPECT_EQ(Sounds(), std::vector<int32_t>{5});
    }
}

// The columns after a rotation by one place; the column that wraps round takes its old face as its target.
Board Rotated(const Board& before, bool left) {
    // Everything is read from "before" and written to the copy, so no column is overwritten before
    // it has been moved.
    Board after = before;
    for (int32_t column = 0; column < kColumns; ++column) {
        // Gives the column whose content arrives here. Going left, column 7 takes (7 + 1) % 8 = 0;
        // going right, column 0 takes (0 + 7) % 8 = 7, where adding kColumns keeps the value from
        // going negative.
        const int32_t from = left ? (column + 1) % kColumns : (column + kColumns - 1) % kColumns;
        const bool wraps = left ? column == kColumns - 1 : column == 0;
        for (int32_t row = 0; row < kRows; ++row) {
            const int32_t to = CellIndex(column, row);
            const int32_t source = CellIndex(from, row);
            after.kind[to] = before.kind[source];
            after.face[to] = before.face[source];
            // A disc with face 4 and target 0 that wraps round arrives with target 4, at rest; in
            // a column that does not wrap it keeps target 0.
            after.target[to] = wraps ? before.face[source] : before.target[source];
        }
    }
    return after;
}

TEST_F(SpecialTest, AShiftRotatesAllColumnsAndTheWrappingColumnTakesItsFaceAsTarget) {
    const struct {
        const char* name;
        int32_t column;
        int32_t shown;
    } cases[] = {{"colour 0 rotates left", 3, 0},
                 {"colour 1 rotates right", 3, 4},
                 {"colour 0 in column 0 travels to column 7", 0, 0},
                 {"colour 1 in column 7 travels to column 0", 7, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRecords();
        Board board = PictureBoard({"........", "...o....", "x..x..o.", "ox.o.xxT", "xoxoTxoo", "oxoxoxox"});
        // The two columns at each end are full; their row-0 discs were captured there and so keep a face
        // other than their target.
        for (const int32_t column : {0, 1, 6, 7}) {
            for (int32_t row = 1; row <= 7; ++row) {
                const int32_t frame = (column + row) % 2 == 0 ? 0 : 4;
                SetCell(board, column, row, CellKind::Plain, frame, frame);
            }
            // Columns 0 and 7 get face 4 with target 0, so whichever way the board turns, the
            // wrapping column has a target to lose. Columns 1 and 6 get face 0 with target 4 and
            // show that the others keep theirs.
            const int32_t face = column == 0 || column == 7 ? 4 : 0;
            SetCell(board, column, 0, CellKind::Plain, face, 4 - face);
        }
        SetCell(board, c.column, 11, CellKind::Shift, c.shown, c.shown);
        // The Shift becomes Plain before the columns move, so the expected board is the rotation
        // of a board that no longer has it.
        Board plain = board;
        plain.kind[CellIndex(c.column, 11)] = CellKind::Plain;
        const bool left = c.shown == 0;
        const Board expected = Rotated(plain, left);

        EXPECT_FALSE(board.TriggerSpecial());
        EXPECT_TRUE(SameBoard(board, expected));
        // The reverse of the step in Rotated, as it asks where a column goes: left takes column 3
        // to 2 and column 0 to 7, right takes column 7 to 0.
        const int32_t arrived = left ? (c.column + kColumns - 1) % kColumns : (c.column + 1) % kColumns;
        EXPECT_EQ(board.kind[CellIndex(arrived, 11)], CellKind::Plain)
            << "the Shift, now Plain, moved with its column";
        EXPECT_EQ(board.face[CellIndex(arrived, 11)], c.shown);
        EXPECT_EQ(Sounds(), std::vector<int32_t>{2});
    }
}

// Faces 1, 2 and 3 lie between the resting 0 and 4, so these three specials do not match their
// targets yet.
TEST_F(SpecialTest, SpecialsPartWayThroughTheirTurnArePassedOver) {
    Board board = PictureBoard({"oxoxoxox"});
    SetCell(board, 0, 12, CellKind::Blast, 2, 4);
    SetCell(board, 1, 12, CellKind::Shift, 1, 0);
    SetCell(board, 2, 12, CellKind::Paint, 3, 4);
    const Board before = board;
    EXPECT_TRUE(board.TriggerSpecial());
    EXPECT_TRUE(SameBoard(board, before));
    EXPECT_TRUE(Sounds().empty());

    // The three turning specials come earlier in the column order, yet the resting Paint in column
    // 5 fires: they are skipped and do not hold up the search.
    SetCell(board, 5, 12, CellKind::Paint, 4, 4);
    EXPECT_FALSE(board.TriggerSpecial());
    EXPECT_EQ(board.kind[CellIndex(5, 12)], CellKind::Plain);
    EXPECT_EQ(board.kind[CellIndex(0, 12)], CellKind::Blast);
    EXPECT_EQ(Sounds(), std::vector<int32_t>{5});
}

// The search goes through the columns from 0 and down each column from row 0. In the second case
// the Paint at (1, 11) therefore fires before the Blast at (5, 2), although the Blast is higher
// up.
TEST_F(SpecialTest, OneSpecialFiresPerCallInColumnThenRowOrder) {
    const struct {
        const char* name;
        int32_t blastColumn, blastRow, paintColumn, paintRow;
        bool blastFirst;
    } cases[] = {
        {"the lower column first, though lower on the board", 2, 12, 5, 3, true},
        {"the lower column first, though higher on the board", 5, 2, 1, 11, false},
        {"within a column, the higher cell first", 4, 4, 4, 9, true},
        {"within a column, the higher cell first, Paint above", 4, 10, 4, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRecords();
        Board board = FullBoard();
        // The two specials are chosen so that neither spoils the other. A Blast showing 0 changes
        // no Paint, and the Paint gives its column face 0, which the Blast already shows; so in
        // the cases where they share column 4 the Blast still sounds 4 when it fires second.
        SetCell(board, c.blastColumn, c.blastRow, CellKind::Blast, 0,
                0);  // turns the Stones into Plain discs
        SetCell(board, c.paintColumn, c.paintRow, CellKind::Paint, 4, 4);  // paints its column colour 0
        EXPECT_FALSE(board.TriggerSpecial());
        EXPECT_EQ(Sounds(), std::vector<int32_t>{c.blastFirst ? 4 : 5});
        EXPECT_EQ(board.kind[CellIndex(c.blastColumn, c.blastRow)],
                  c.blastFirst ? CellKind::Plain : CellKind::Blast);
        EXPECT_EQ(board.kind[CellIndex(c.paintColumn, c.paintRow)],
                  c.blastFirst ? CellKind::Paint : CellKind::Plain);
        // The second call fires the special that was left waiting, and the third finds none and
        // adds no sound.
        EXPECT_FALSE(board.TriggerSpecial());
        EXPECT_EQ(Sounds(), (std::vector<int32_t>{c.blastFirst ? 4 : 5, c.blastFirst ? 5 : 4}));
        EXPECT_TRUE(board.TriggerSpecial());
        EXPECT_EQ(Sounds().size(), 2u);
    }
}

// The Blast in column 3 comes first and empties columns 2 to 4, rows 5 to 7. The Shift's cell at
// (4, 7) keeps its resting face and target, but its kind is Empty, so the next call passes over
// it.
TEST_F(SpecialTest, ASpecialEmptiedByABlastNeverFires) {
    Board board = FullBoard();
    SetCell(board, 3, 6, CellKind::Blast, 4, 4);
    SetCell(board, 4, 7, CellKind::Shift, 0, 0);  // inside the blast's block
    EXPECT_FALSE(board.TriggerSpecial());
    EXPECT_EQ(board.kind[CellIndex(4, 7)], CellKind::Empty);
    EXPECT_TRUE(board.TriggerSpecial());
    EXPECT_EQ(Sounds(), std::vector<int32_t>{1});
}

TEST_F(SpecialTest, TriggerSpecialDrawsNoNumber) {
    Board board = FullBoard();
    // The Shift in column 3 fires first and rotates right, which carries the Blast from column 5
    // to column 6; the second call fires it there and the third finds nothing. The count then
    // covers a rotation, a blast and an empty search.
    SetCell(board, 3, 6, CellKind::Shift, 4, 4);
    SetCell(board, 5, 6, CellKind::Blast, 4, 4);
    EXPECT_FALSE(board.TriggerSpecial());
    EXPECT_FALSE(board.TriggerSpecial());
    EXPECT_TRUE(board.TriggerSpecial());
    EXPECT_EQ(RandDrawCount(), 0u);
}

}  // namespace
