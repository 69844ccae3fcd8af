// Boards drawn as pictures of letters, and a comparison that names every differing cell.
#include "tests/game/board_picture.h"

#include <cctype>
#include <cstring>
#include <sstream>

namespace {

// Turns letter pictures into boards for tests and boards back into letters for failure messages. A
// letter gives a disc's kind and its case the colour, except that Plain uses o and x. PictureBoard
// fills cells through SetCell with face equal to target, so pictured discs are at rest. SameBoard
// compares the numbers themselves and uses DrawPicture only to illustrate a mismatch. The table is
// indexed by kind, so its order must follow CellKind.
constexpr char kKindLetter[] = {'.', 'o', 'm', 'b', 'p', 's', 't'};

// Gives the kind alone, or -1 for an unknown letter; M and m are the same here, and PictureBoard
// reads the colour from the case.
int32_t KindOfLetter(char letter) {
    if (letter == 'O') return -1;  // colour 1 Plain is x
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (int32_t kind = CellKind::Plain; kind <= CellKind::Stone; ++kind) {
        if (kKindLetter[kind] == lower) return kind;
    }
    if (letter == 'x' || letter == 'X') return CellKind::Plain;
    return -1;
}

char LetterOf(int32_t kind, int32_t face) {
    if (kind == CellKind::Empty) return '.';
    // Must come before the table lookup below, which would otherwise read outside the array.
    if (kind < CellKind::Empty || kind > CellKind::Stone) return '?';
    // Faces 1 to 3 lie between the two colours and are drawn as their digit, which hides the kind.
    // A kind lettered m is drawn m at face 0, 2 at face 2 and M at face 4.
    if (face >= 1 && face <= 3) return static_cast<char>('0' + face);
    if (kind == CellKind::Plain) return face == 0 ? 'o' : 'x';
    const char lower = kKindLetter[kind];
    return face == 0 ? lower : static_cast<char>(std::toupper(static_cast<unsigned char>(lower)));
}

}  // namespace

// Face and target are separate so that a test can set a disc partway through a flip, say face 2
// with target 4, which a picture cannot express.
void SetCell(Board& board, int32_t column, int32_t row, int32_t kind, int32_t face, int32_t target) {
    const int32_t i = CellIndex(column, row);
    board.kind[i] = kind;
    board.face[i] = face;
    board.target[i] = target;
}

Board PictureBoard(std::initializer_list<std::string_view> rows) {
    Board board;
    // Queue, pace and score start at zero too. SameBoard compares them, so an expected board needs
    // its nonzero ones set after this call.
    std::memset(&board, 0, sizeof board);
    // Checked first because too many rows would make the starting row below negative.
    if (rows.size() > static_cast<size_t>(kRows)) {
        ADD_FAILURE() << "a picture has at most " << kRows << " rows, this one " << rows.size();
        return board;
    }
    // Pictures sit on the bottom: with 13 rows, a two-line picture fills rows 11 and 12.
    int32_t row = kRows - static_cast<int32_t>(rows.size());
    for (std::string_view line : rows) {
        if (line.size() != static_cast<size_t>(kColumns)) {
            ADD_FAILURE() << "picture row " << row << " \"" << line << "\" is not " << kColumns << " wide";
        }
        // Both bounds matter: a long line is cut at the board's width, and a short one leaves its
        // remaining cells zeroed.
        for (int32_t column = 0; column < kColumns && column < static_cast<int32_t>(line.size()); ++column) {
            const char letter = line[static_cast<size_t>(column)];
            if (letter == '.' || letter == ',') {
                // A comma is an empty cell that keeps face and target 4, for rules that must
                // ignore what an empty cell holds.
                const int32_t frame = letter == ',' ? 4 : 0;
                SetCell(board, column, row, CellKind::Empty, frame, frame);
                continue;
            }
            const int32_t kind = KindOfLetter(letter);
            if (kind < 0) {
                ADD_FAILURE() << "unknown picture letter '" << letter << "'";
                continue;
            }
            // x is the one lower-case letter for colour 1; otherwise upper case means frame 4.
            const bool colourOne =
                letter == 'x' || (letter != 'o' && std::isupper(static_cast<unsigned char>(letter)));
            const int32_t frame = colourOne ? 4 : 0;
            SetCell(board, column, row, kind, frame, frame);
        }
        ++row;
    }
    return board;
}

std::string DrawPicture(const Board& board) {
    std::string text;
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            const int32_t i = CellIndex(column, row);
            text += LetterOf(board.kind[i], board.face[i]);
        }
        text += '\n';
    }
    return text;
}

::testing::AssertionResult SameBoard(const Board& actual, const Board& expected) {
    // Differences are gathered over the whole board, so one failure reports them all.
    std::ostringstream differences;
    for (int32_t column = 0; column < kColumns; ++column) {
        for (int32_t row = 0; row < kRows; ++row) {
            const int32_t i = CellIndex(column, row);
            if (actual.kind[i] != expected.kind[i]) {
                differences << "  cell (" << column << ", " << row << "): kind " << actual.kind[i]
                            << ", expected " << expected.kind[i] << "\n";
                continue;
            }
            // Face and target of an empty cell do not count, so '.' and ',' compare equal.
            if (actual.kind[i] == CellKind::Empty) continue;
            if (actual.face[i] != expected.face[i] || actual.target[i] != expected.target[i]) {
                differences << "  cell (" << column << ", " << row << "): face/target " << actual.face[i]
                            << "/" << actual.target[i] << ", expected " << expected.face[i] << "/"
                            << expected.target[i] << "\n";
            }
        }
    }
    const auto field = [&](const char* name, int32_t a, int32_t e) {
        if (a != e) differences << "  " << name << " " << a << ", expected " << e << "\n";
    };
    field("pieceColour", actual.pieceColour, expected.pieceColour);
    field("nextColour", actual.nextColour, expected.nextColour);
    field("afterNextColour", actual.afterNextColour, expected.afterNextColour);
    field("pieceColumn", actual.pieceColumn, expected.pieceColumn);
    field("pieceRow", actual.pieceRow, expected.pieceRow);
    field("pace", actual.pace, expected.pace);
    field("pendingScore", actual.pendingScore, expected.pendingScore);
    // The pictures do not show targets, so two boards can look alike there and differ only in the
    // list above them.
    if (differences.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "boards differ:\n"
                                         << differences.str() << "actual:\n"
                                         << DrawPicture(actual) << "expected:\n"
                                         << DrawPicture(expected);
}
