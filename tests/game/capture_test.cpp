// PlaceDisc: which discs a landing captures, how it scores, and what it leaves on the board.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/random.h"
#include "tests/game/board_picture.h"
#include "tests/game/rules_fixture.h"

namespace {

using CaptureTest = RulesTest;

struct Cell {
    int32_t column;
    int32_t row;
};

struct LandingCase {
    const char* name;
    std::initializer_list<std::string_view> picture;  // bottom rows of the board before the landing
    Cell landing;
    int32_t colour;
    std::vector<Cell> captured;  // cells whose target turns to the landing colour
};

// The board PlaceDisc must leave: the landing cell a resting Plain of the landing colour, the captured cells'
// targets turned, nothing else changed, and n(n + 1)/2 more points.
Board Expected(const Board& before, const LandingCase& c) {
    Board after = before;
    const int32_t a = FaceOfColour(c.colour);
    SetCell(after, c.landing.column, c.landing.row, CellKind::Plain, a, a);
    for (const Cell& cell : c.captured)
        after.target[CellIndex(cell.column, cell.row)] = a;
    const auto n = static_cast<int32_t>(c.captured.size());
    after.pendingScore += n * (n + 1) / 2;
    return after;
}

void CheckLanding(const LandingCase& c) {
    SCOPED_TRACE(c.name);
    Board board = PictureBoard(c.picture);
    board.pendingScore = 100;  // points of an earlier landing not yet transferred
    const Board expected = Expected(board, c);

    const int32_t n = board.PlaceDisc(c.landing.column, c.landing.row, c.colour);

    EXPECT_EQ(n, static_cast<int32_t>(c.captured.size()));
    EXPECT_TRUE(SameBoard(board, expected));
    // Capture marks targets only: the faces of the captured discs are still the old colour.
    for (const Cell& cell : c.captured) {
        EXPECT_NE(board.face[CellIndex(cell.column, cell.row)], FaceOfColour(c.colour))
            << "captured cell (" << cell.column << ", " << cell.row << ") already shows the new colour";
    }
}

TEST_F(CaptureTest, RunsOfTheOtherColourAndWhatEndsThem) {
    const LandingCase cases[] = {
        {"no occupied neighbour captures nothing", {"........"}, {3, 12}, 0, {}},
        {"a disc of the landing colour at distance 1 closes nothing, and the walk ends there",
         {"oxo....."},
         {3, 12},
         0,
         {}},
        {"a run that reaches the board's edge captures nothing", {"xx......"}, {2, 12}, 0, {}},
        {"a run that reaches the right edge captures nothing", {"x....xxx"}, {4, 12}, 0, {}},
        {"a diagonal run that reaches the bottom edge captures nothing",
         {"........", ".....x..", "......x."},
         {4, 10},
         0,
         {}},
        {"a diagonal run that reaches the top edge captures nothing",
         {".o......", ".xo.....", ".xx.....", ".xxx....", ".xxx....", ".xxx....", ".xxx....", ".xxx....",
          ".xxx....", ".xxx....", ".xxx....", ".xxx....", ".xxx...."},
         {3, 2},
         1,
         {}},
        {"a run that reaches an Empty cell captures nothing", {"o.xx...."}, {4, 12}, 0, {}},
        {"an Empty cell whose stale face shows the landing colour does not close",
         {",oo....."},
         {3, 12},
         1,
         {}},
        {"a run of three closed at distance 4 is captured",
         {"oxxx...."},
         {4, 12},
         0,
         {{3, 12}, {2, 12}, {1, 12}}},
        {"to the right as to the left", {"...oooX."}, {2, 12}, 1, {{3, 12}, {4, 12}, {5, 12}}},
        {"a Stone inside the run stops the marking at the Stone", {"oxTx...."}, {4, 12}, 0, {{3, 12}}},
        {"a Stone next to the landing cell stops all marking", {"oxxT...."}, {4, 12}, 0, {}},
        {"a Stone showing the landing colour closes the run", {"txx....."}, {3, 12}, 0, {{2, 12}, {1, 12}}},
        {"Mystery discs are captured like Plain ones", {"oMM....."}, {3, 12}, 0, {{2, 12}, {1, 12}}},
        {"the landing cell is overwritten whatever it held", {"oxxT...."}, {3, 12}, 0, {{2, 12}, {1, 12}}},
        {"runs in three directions count on from each other: seven discs score 28",
         {"........", "xoo.ooX.", "xxxo....", "xxxo....", "xxxo....", "xxxx...."},
         {3, 8},
         1,
         {{2, 8}, {1, 8}, {4, 8}, {5, 8}, {3, 9}, {3, 10}, {3, 11}}},
    };
    for (const LandingCase& c : cases)
        CheckLanding(c);
}

TEST_F(CaptureTest, TwoLeftAndThreeDownScoreFifteen) {
    // Down-left is closed at distance 1 by (2, 9), so only the left and the downward runs count.
    const LandingCase c{"2 left + 3 down",
                        {"xoo.....", "xxxo....", "xxxo....", "xxxo....", "xxxx...."},
                        {3, 8},
                        1,
                        {{2, 8}, {1, 8}, {3, 9}, {3, 10}, {3, 11}}};
    Board board = PictureBoard(c.picture);
    EXPECT_EQ(board.PlaceDisc(3, 8, 1), 5);
    EXPECT_EQ(board.pendingScore, 15);
    CheckLanding(c);
}

TEST_F(CaptureTest, EachOfTheSevenDirectionsCapturesAndStraightUpDoesNot) {
    // A landing at (3, 6) with two discs of colour 0 and a closing disc of colour 1 along one line.
    const struct {
        const char* name;
        int32_t dc;
        int32_t dr;
        bool captures;
    } directions[] = {
        {"left", -1, 0, true},      {"right", 1, 0, true},         {"down", 0, 1, true},
        {"down-left", -1, 1, true}, {"down-right", 1, 1, true},    {"up-left", -1, -1, true},
        {"up-right", 1, -1, true},  {"straight up", 0, -1, false},
    };
    for (const auto& d : directions) {
        SCOPED_TRACE(d.name);
        Board board = PictureBoard({});
        SetCell(board, 3 + d.dc, 6 + d.dr, CellKind::Plain, 0, 0);
        SetCell(board, 3 + 2 * d.dc, 6 + 2 * d.dr, CellKind::Plain, 0, 0);
        SetCell(board, 3 + 3 * d.dc, 6 + 3 * d.dr, CellKind::Plain, 4, 4);
        Board expected = board;
        SetCell(expected, 3, 6, CellKind::Plain, 4, 4);
        if (d.captures) {
            expected.target[CellIndex(3 + d.dc, 6 + d.dr)] = 4;
            expected.target[CellIndex(3 + 2 * d.dc, 6 + 2 * d.dr)] = 4;
            expected.pendingScore = 3;
        }
        EXPECT_EQ(board.PlaceDisc(3, 6, 1), d.captures ? 2 : 0);
        EXPECT_TRUE(SameBoard(board, expected));
    }
}

TEST_F(CaptureTest, CapturedDiscsStillCountByTheirOldFaceUntilTheyTurn) {
    // The first landing captures (1, 11); the second one's down-left walk passes over it as colour 1 and
    // closes at (0, 12), capturing it again. Reading targets would make (1, 11) a closing disc instead.
    Board board = PictureBoard({".Xo.....", "ooo....."});
    EXPECT_EQ(board.PlaceDisc(1, 10, 0), 1);
    EXPECT_EQ(board.face[CellIndex(1, 11)], 4);
    EXPECT_EQ(board.target[CellIndex(1, 11)], 0);
    EXPECT_EQ(board.PlaceDisc(2, 10, 0), 1);
    EXPECT_EQ(board.pendingScore, 2);
}

TEST_F(CaptureTest, TheCellsStraightAboveTheLandingCellAreNeverLookedAt) {
    // A run above the landing cell closed by a disc of the landing colour: a walk upward would capture it.
    LandingCase c{
        "cells above", {"...o....", "...x....", "...x....", "........", "...o...."}, {3, 11}, 0, {}};
    CheckLanding(c);
}

TEST_F(CaptureTest, ALandingInRowZeroCapturesAlongRowZeroAndDownward) {
    // Columns 1 to 3 are full and column 4 holds twelve discs; the disc lands at (4, 0).
    LandingCase c{"row 0",
                  {".oxx....", ".xxox...", ".xxxo...", ".xxxx...", ".xxxx...", ".xxxx...", ".xxxx...",
                   ".xxxx...", ".xxxx...", ".xxxx...", ".xxxx...", ".xxxx...", ".xxxx..."},
                  {4, 0},
                  0,
                  {{3, 0}, {2, 0}, {4, 1}}};
    CheckLanding(c);
}

TEST_F(CaptureTest, PlaceDiscDrawsNoNumberAndPlaysNoSound) {
    Board board = PictureBoard({"oxxx...."});
    board.PlaceDisc(4, 12, 0);
    EXPECT_EQ(RandDrawCount(), 0u);
    EXPECT_TRUE(Sounds().empty());
}

}  // namespace
