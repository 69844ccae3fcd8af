// The landing preview against the rules themselves: on every board of a table, and on many random ones, for
// each column and colour, the cell and the discs the preview names are exactly where the rules' own fall
// puts the disc and exactly the discs their capture turns.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "game/board.h"
#include "modern/landing_preview.h"
#include "tests/game/board_picture.h"

namespace {

struct RulesLanding {
    int32_t column = 0;
    int32_t row = 0;
    std::array<bool, kCells> turned{};
    int32_t count = 0;
};

// The rules' own answer: the disc falls by StepFall (a pace that makes it descend at every call, so no key
// is needed) until it lands, and PlaceDisc's marks are read off the targets it turned.
RulesLanding LandByRules(const Board& start) {
    Board board = start;
    board.pace = 120;
    ResetCountersForTest();
    RulesLanding result;
    for (int32_t call = 0; call < 2 * kRows; ++call) {
        const int32_t column = board.pieceColumn;
        const int32_t row = board.pieceRow;
        if (!board.StepFall()) continue;
        result.column = column;
        result.row = row;
        for (int32_t i = 0; i < kCells; ++i) {
            if (i == CellIndex(column, row)) continue;
            result.turned[static_cast<size_t>(i)] = board.target[i] != start.target[i];
            result.count += result.turned[static_cast<size_t>(i)] ? 1 : 0;
        }
        return result;
    }
    ADD_FAILURE() << "the disc never landed";
    return result;
}

void ExpectSameAsRules(const Board& board, const std::string& what) {
    const Board before = board;
    const modern::LandingPreview preview = modern::PreviewLanding(board);
    EXPECT_EQ(0, std::memcmp(&before, &board, sizeof board)) << what << ": the preview changed the board";
    const RulesLanding rules = LandByRules(board);
    ASSERT_EQ(preview.column, rules.column) << what << "\n" << DrawPicture(board);
    ASSERT_EQ(preview.row, rules.row) << what << "\n" << DrawPicture(board);
    EXPECT_EQ(preview.count, rules.count) << what << "\n" << DrawPicture(board);
    for (int32_t i = 0; i < kCells; ++i)
        EXPECT_EQ(preview.turns[static_cast<size_t>(i)], rules.turned[static_cast<size_t>(i)])
            << what << ": cell (" << i / kRows << ", " << i % kRows << ")\n"
            << DrawPicture(board);
}

struct PreviewCase {
    const char* name;
    std::initializer_list<std::string_view> picture;
    int32_t column;
    int32_t colour;
    int32_t row;    // where the preview must land it
    int32_t count;  // how many discs it must turn
};

// Boards whose answers are known by hand, so that preview and rules cannot agree on a wrong answer.
const PreviewCase kCases[] = {
    {"an empty column lands on the bottom edge", {"........"}, 3, 0, 12, 0},
    {"a run along the row closed by the landing colour", {"........", "oxxx...."}, 4, 0, 12, 3},
    {"a run straight down", {"...x....", "...x....", "...o...."}, 3, 0, 9, 2},
    {"a stone on the line turns neither itself nor what lies beyond", {"........", ".oxTx..."}, 5, 0, 12, 1},
    {"a stone of the landing colour closes a line", {"........", ".Too...."}, 4, 1, 12, 2},
    {"the edge, not a closing disc, ends the line", {"........", "xxx....."}, 3, 0, 12, 0},
    {"two diagonals, a row and a column at once",
     {".o...o..", "..x.x...", ".ox.....", "...x....", "...o...."},
     3,
     0,
     10,
     4},
    {"hidden and special discs turn like plain ones", {"........", "oMMB...."}, 4, 0, 12, 3},
    {"a stack up to row 1 lands the disc in row 0",
     {"x.......", "x.......", "x.......", "x.......", "x.......", "x.......", "x.......", "x.......",
      "x.......", "x.......", "x.......", "o......."},
     0,
     0,
     0,
     11},
};

TEST(LandingPreviewTest, BoardsWithKnownAnswersAgreeWithTheRules) {
    for (const PreviewCase& c : kCases) {
        std::initializer_list<std::string_view> rows = c.picture;
        Board board = PictureBoard(rows);
        board.pieceColumn = c.column;
        board.pieceRow = 0;
        board.pieceColour = c.colour;
        const modern::LandingPreview preview = modern::PreviewLanding(board);
        EXPECT_EQ(preview.row, c.row) << c.name;
        EXPECT_EQ(preview.count, c.count) << c.name;
        ExpectSameAsRules(board, c.name);
    }
}

// Boards as play leaves them: compact columns of random heights, discs of both colours, stones and hidden
// discs among them; the disc anywhere above its column's top.
TEST(LandingPreviewTest, RandomBoardsAgreeWithTheRulesInEveryColumn) {
    std::mt19937 random(20261219);
    int32_t turning = 0;
    for (int32_t n = 0; n < 400; ++n) {
        Board board{};
        for (int32_t c = 0; c < kColumns; ++c) {
            const auto height = static_cast<int32_t>(random() % 12);
            for (int32_t r = kRows - height; r < kRows; ++r) {
                const int32_t i = CellIndex(c, r);
                const uint32_t pick = random() % 16;
                board.kind[i] =
                    pick == 0 ? CellKind::Stone : (pick == 1 ? CellKind::Mystery : CellKind::Plain);
                board.face[i] = FaceOfColour(static_cast<int32_t>(random() % 2));
                board.target[i] = board.face[i];
            }
        }
        for (int32_t column = 0; column < kColumns; ++column) {
            for (int32_t colour = 0; colour < 2; ++colour) {
                board.pieceColumn = column;
                board.pieceColour = colour;
                int32_t top = 0;
                while (top < kRows && board.kind[CellIndex(column, top)] == CellKind::Empty)
                    ++top;
                board.pieceRow = top == 0 ? 0 : static_cast<int32_t>(random() % static_cast<uint32_t>(top));
                turning += modern::PreviewLanding(board).count > 0 ? 1 : 0;
                ExpectSameAsRules(board, "random board " + std::to_string(n) + ", column " +
                                             std::to_string(column) + ", colour " + std::to_string(colour));
                if (HasFailure()) return;
            }
        }
    }
    // The table would prove little if hardly any landing turned a disc.
    EXPECT_GT(turning, 400 * 16 / 4);
}

}  // namespace
