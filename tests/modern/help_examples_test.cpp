// The rules pages' examples against the rules themselves: each example board is built on an empty board, its
// disc landed by the game's own capture and the board settled by its own flips and gravity; the cells that
// result, the discs turned and the points are those the page shows and says.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/board.h"
#include "modern/help_pages.h"

namespace {

// The example's cells stand in the bottom rows of the board, from its first column.
int32_t BoardRow(const modern::HelpExample& example, int32_t row) {
    return kRows - example.rowCount + row;
}

void PutLetter(Board& board, int32_t column, int32_t row, char letter) {
    const int32_t i = CellIndex(column, row);
    if (letter == '.') {
        board.kind[i] = CellKind::Empty;
        return;
    }
    board.kind[i] = letter == 'S' || letter == 's' ? CellKind::Stone : CellKind::Plain;
    board.face[i] = board.target[i] = letter == 'D' || letter == 's' ? 4 : 0;
}

char LetterOf(const Board& board, int32_t column, int32_t row) {
    const int32_t i = CellIndex(column, row);
    if (board.kind[i] == CellKind::Empty) return '.';
    const bool dark = board.face[i] == 4;
    if (board.kind[i] == CellKind::Stone) return dark ? 's' : 'S';
    return board.face[i] == 0 ? 'L' : (dark ? 'D' : '?');  // '?': still turning
}

TEST(HelpExamples, EachExampleIsWhatTheRulesMakeOfIt) {
    ASSERT_FALSE(modern::HelpExamples().empty());
    for (const modern::HelpExample& example : modern::HelpExamples()) {
        SCOPED_TRACE(example.caption);
        const auto width = static_cast<int32_t>(std::string_view(example.before[0]).size());
        Board board;
        board.Reset();
        ResetCountersForTest();
        for (int32_t r = 0; r < example.rowCount; ++r) {
            ASSERT_EQ(std::string_view(example.before[r]).size(), static_cast<size_t>(width));
            for (int32_t c = 0; c < width; ++c)
                PutLetter(board, c, BoardRow(example, r), example.before[r][c]);
        }
        // The disc lands where a falling disc stops: an empty cell on the floor or on a disc.
        const int32_t row = BoardRow(example, example.landingRow);
        ASSERT_EQ(board.kind[CellIndex(example.landingColumn, row)], CellKind::Empty);
        ASSERT_TRUE(row == kRows - 1 ||
                    board.kind[CellIndex(example.landingColumn, row + 1)] != CellKind::Empty);
        const int32_t turned = board.PlaceDisc(example.landingColumn, row, example.colour);
        EXPECT_EQ(turned, example.turned);
        // Settled: every flip and every fall and row the rules make, step by step.
        for (int32_t step = 0; step < 2000; ++step) {
            board.StepFlip();
            board.StepGravity();
        }
        EXPECT_EQ(board.pendingScore, example.points);
        for (int32_t r = 0; r < example.rowCount; ++r) {
            std::string got;
            for (int32_t c = 0; c < width; ++c)
                got += LetterOf(board, c, BoardRow(example, r));
            EXPECT_EQ(got, example.after[r]) << "row " << r;
        }
        // What the page says: the caption names the points, and stands on its page.
        EXPECT_NE(std::string(example.caption).find(std::to_string(example.points)), std::string::npos);
        bool onPage = std::string_view(example.caption) == "+" + std::to_string(example.points);
        for (const modern::HelpText& line : modern::HelpPageText(example.page))
            onPage |= std::string_view(line.text.id) == example.caption;
        EXPECT_TRUE(onPage);
    }
}

// The stone rule as the page words it: a line looks past a stone of the other colour for its closing disc,
// a stone of the landing colour closes it, and no disc at or beyond the stone turns.
TEST(HelpExamples, TheStonePageTellsTheRuleThePlayPlays) {
    std::string page;
    for (const modern::HelpText& line : modern::HelpPageText(3))
        page += std::string(line.text.id) + " ";
    EXPECT_NE(page.find("looks past it for its closing disc"), std::string::npos) << page;
    EXPECT_NE(page.find("a stone can close it"), std::string::npos) << page;
    EXPECT_EQ(page.find("stops in front of it"), std::string::npos) << page;
    struct Case {
        const char* row;  // the landing disc (dark) goes in front of it, on the floor
        int32_t turned;
    };
    const Case cases[] = {
        {"LLSD", 2},  // passed over to the dark disc; the light discs before the stone turn
        {"LLs", 2},   // a dark stone closes the line
        {"SLD", 0},   // a stone first: nothing before it to turn
        {"LLSL", 0},  // no closing disc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Board board;
        board.Reset();
        const auto width = static_cast<int32_t>(std::string_view(c.row).size());
        for (int32_t i = 0; i < width; ++i)
            PutLetter(board, 1 + i, kRows - 1, c.row[i]);
        EXPECT_EQ(board.PlaceDisc(0, kRows - 1, 1), c.turned);
    }
}

}  // namespace
