// StepFall: the descent timer, the sideways step every sixth call with its own keyboard poll, Down, landing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include "tests/game/board_picture.h"
#include "tests/game/rules_fixture.h"

namespace {

class FallTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        if (g_pKeyboard == nullptr) {
            // The keyboard is opened once per process, after the window exists.
            if (g_hWnd == nullptr) InitWindow("rules");
            InitInput();
        }
        ResetKeyCountsForTest();
        Hold({});
    }
    void TearDown() override {
        Hold({});
        ResetKeyCountsForTest();
        RulesTest::TearDown();
    }
    // These keys are down at every keyboard read from now on.
    static void Hold(std::initializer_list<uint8_t> codes) {
        const std::vector<uint8_t> held(codes);
        headless::SetHeldKeysForTest(held.data(), static_cast<int32_t>(held.size()));
    }
};

// Column 4 holds discs from row 5 down; a disc of colour 1 is about to fall at column 4, row 0.
Board FallBoard(int32_t pace) {
    Board board = PictureBoard(
        {"....o...", "....o...", "....x...", "....o...", "....x...", "..xxoxx.", "xxxxxxxx", "oooooooo"});
    board.pieceColour = 1;
    board.pieceColumn = 4;
    board.pieceRow = 0;
    board.pace = pace;
    return board;
}

TEST_F(FallTest, WithoutKeysTheDiscDescendsOnThe121MinusPaceThCall) {
    for (const int32_t pace : {0, 1, 59, 100, 110}) {
        SCOPED_TRACE(::testing::Message() << "pace " << pace);
        ResetCountersForTest();
        Board board = FallBoard(pace);
        for (int32_t descent = 1; descent <= 2; ++descent) {
            for (int32_t call = 1; call < 121 - pace; ++call) {
                ASSERT_FALSE(board.StepFall()) << "call " << call;
                ASSERT_EQ(board.pieceRow, descent - 1) << "call " << call;
                ASSERT_EQ(ruleCounters.fallCounter, call);
            }
            EXPECT_FALSE(board.StepFall());
            EXPECT_EQ(board.pieceRow, descent);
            EXPECT_EQ(board.pieceColumn, 4);
            EXPECT_EQ(ruleCounters.fallCounter, 0);
        }
    }
}

TEST_F(FallTest, OverAnOccupiedCellTheDiscLandsAtItsDescentTimeThroughPlaceDisc) {
    Board board = FallBoard(100);
    board.pieceRow = 4;
    for (int32_t call = 1; call < 21; ++call)
        ASSERT_FALSE(board.StepFall()) << "call " << call;
    EXPECT_TRUE(board.StepFall());
    EXPECT_EQ(ruleCounters.fallCounter, 0);
    EXPECT_EQ(board.pieceRow, 4);
    EXPECT_EQ(board.kind[CellIndex(4, 4)], CellKind::Plain);
    EXPECT_EQ(board.face[CellIndex(4, 4)], 4);
    // Colour 1 at (4, 4) captures the two colour-0 discs below it, closed by (4, 7).
    EXPECT_EQ(board.target[CellIndex(4, 5)], 4);
    EXPECT_EQ(board.target[CellIndex(4, 6)], 4);
    EXPECT_EQ(board.pendingScore, 3);
}

TEST_F(FallTest, AHeldArrowMovesTheDiscOnTheFirstCallAndEverySixthOneWithItsOwnPoll) {
    Board board = FallBoard(0);
    board.pieceColumn = 0;
    Hold({DIK_RIGHT});
    for (int32_t call = 1; call <= 60; ++call) {
        ASSERT_FALSE(board.StepFall());
        const int32_t sidewaysSteps = (call - 1) / 6 + 1;  // on calls 1, 7, 13, ...
        ASSERT_EQ(board.pieceColumn, sidewaysSteps < 7 ? sidewaysSteps : 7) << "call " << call;
        // Nothing else polls here, so the hold count is the number of sideways steps.
        ASSERT_EQ(KeyCount(DIK_RIGHT), sidewaysSteps) << "call " << call;
        ASSERT_EQ(board.pieceRow, 0);
    }
}

TEST_F(FallTest, EachDescentStartsTheCountOfSixAfresh) {
    Board board = FallBoard(110);  // descends on every 11th call
    board.pieceColumn = 0;
    board.pieceRow = 0;
    for (int i = 0; i < 6; ++i)
        SetCell(board, 4, 5 + i, CellKind::Empty, 0, 0);  // nothing to land on soon
    Hold({DIK_RIGHT});
    // Sideways steps on calls 1 and 7 of each descent period of 11: columns 1, 2 | 3, 4 | 5, 6.
    const int32_t expected[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5};
    for (size_t call = 0; call < std::size(expected); ++call) {
        board.StepFall();
        EXPECT_EQ(board.pieceColumn, expected[call]) << "call " << call + 1;
    }
    EXPECT_EQ(board.pieceRow, 2);
}

TEST_F(FallTest, RightComesBeforeLeftAndEdgesAndOccupiedNeighboursBlock) {
    const struct {
        const char* name;
        int32_t column;
        std::initializer_list<uint8_t> keys;
        bool leftOccupied;
        bool rightOccupied;
        int32_t expected;
    } cases[] = {
        {"Right", 3, {DIK_RIGHT}, false, false, 4},
        {"Left", 3, {DIK_LEFT}, false, false, 2},
        {"Right towards an occupied cell", 3, {DIK_RIGHT}, false, true, 3},
        {"Left towards an occupied cell", 3, {DIK_LEFT}, true, false, 3},
        {"Right at column 7", 7, {DIK_RIGHT}, false, false, 7},
        {"Left at column 0", 0, {DIK_LEFT}, false, false, 0},
        {"both, right free: there and back", 3, {DIK_RIGHT, DIK_LEFT}, false, false, 3},
        {"both, right free, left occupied: right then back", 3, {DIK_RIGHT, DIK_LEFT}, true, false, 3},
        {"both, right occupied: left", 3, {DIK_RIGHT, DIK_LEFT}, false, true, 2},
        {"both, both occupied", 3, {DIK_RIGHT, DIK_LEFT}, true, true, 3},
        {"both at column 7: left", 7, {DIK_RIGHT, DIK_LEFT}, false, false, 6},
        {"both at column 0: there and back", 0, {DIK_RIGHT, DIK_LEFT}, false, false, 0},
        {"no key", 3, {}, false, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCountersForTest();
        ResetKeyCountsForTest();
        Board board = PictureBoard({"xxxxxxxx"});
        board.pieceColumn = c.column;
        board.pieceRow = 3;
        if (c.leftOccupied) SetCell(board, c.column - 1, 3, CellKind::Stone, 0, 0);
        if (c.rightOccupied) SetCell(board, c.column + 1, 3, CellKind::Plain, 4, 4);
        const Board before = board;
        Hold(c.keys);

        EXPECT_FALSE(board.StepFall());
        EXPECT_EQ(board.pieceColumn, c.expected);
        EXPECT_EQ(board.pieceRow, 3);
        Board expected = before;
        expected.pieceColumn = c.expected;
        EXPECT_TRUE(SameBoard(board, expected));
        EXPECT_EQ(ruleCounters.fallCounter, 1);
    }
}

TEST_F(FallTest, DownHeldDropsOneRowPerCallAndLandsInTheFirstCallOverAnOccupiedCell) {
    Board board = FallBoard(0);
    Hold({DIK_DOWN});
    for (int32_t call = 1; call <= 4; ++call) {
        EXPECT_FALSE(board.StepFall()) << "call " << call;
        EXPECT_EQ(board.pieceRow, call);
        EXPECT_EQ(ruleCounters.fallCounter, 0);
    }
    EXPECT_TRUE(board.StepFall());
    EXPECT_EQ(board.pieceRow, 4);
    EXPECT_EQ(board.kind[CellIndex(4, 4)], CellKind::Plain);
    // fallCounter is 0 at every call, so every call polled the keyboard itself.
    EXPECT_EQ(KeyCount(DIK_DOWN), 5);
}

TEST_F(FallTest, DownWithAnArrowMovesAndDropsInTheSameCall) {
    Board board = FallBoard(0);
    Hold({DIK_DOWN, DIK_RIGHT});
    EXPECT_FALSE(board.StepFall());
    EXPECT_EQ(board.pieceColumn, 5);
    EXPECT_EQ(board.pieceRow, 1);
}

TEST_F(FallTest, BetweenSidewaysStepsDownCountsByTheLastPollNotTheKeyItself) {
    Board board = FallBoard(0);
    EXPECT_FALSE(board.StepFall());  // call 1: the sideways step polls, no key is down
    EXPECT_EQ(ruleCounters.fallCounter, 1);
    Hold({DIK_DOWN});
    EXPECT_FALSE(board.StepFall());  // call 2: no poll, so Down's hold count is still 0
    EXPECT_EQ(board.pieceRow, 0);
    UpdateKeys();  // the main loop's poll at the end of the frame
    EXPECT_FALSE(board.StepFall());
    EXPECT_EQ(board.pieceRow, 1);
    EXPECT_EQ(ruleCounters.fallCounter, 0);
}

TEST_F(FallTest, ADiscInTheBottomRowLandsThereAsIfTheEdgeWereOccupied) {
    for (const int32_t column : {3, 7}) {
        for (const bool down : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "column " << column << (down ? ", Down held" : ", timer"));
            ResetCountersForTest();
            ResetKeyCountsForTest();
            Hold({});
            // Nothing on the board: the cells that follow the column's bottom cell in memory read Empty.
            Board board = PictureBoard({});
            board.pieceColumn = column;
            board.pieceRow = 12;
            board.pieceColour = 1;
            board.pace = 110;
            if (down) Hold({DIK_DOWN});
            bool landed = false;
            for (int32_t call = 1; call <= 11 && !landed; ++call)
                landed = board.StepFall();
            EXPECT_TRUE(landed);
            EXPECT_EQ(board.pieceRow, 12);
            EXPECT_EQ(board.kind[CellIndex(column, 12)], CellKind::Plain);
            EXPECT_EQ(board.face[CellIndex(column, 12)], 4);
        }
    }
}

}  // namespace
