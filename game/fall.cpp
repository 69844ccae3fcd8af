// The falling disc for one frame: sideways on the arrows, down on the pace's timer or while Down is held.
#include "game/board.h"
#include "platform/keyboard.h"

namespace {
constexpr int32_t kSidewaysRate = 6;
constexpr int32_t kDescentTime = 120;  // the disc descends when pace + fallCounter passes this
}  // namespace

bool Board::StepFall() {
    if (ruleCounters.fallCounter % kSidewaysRate == 0) {
        // KEPT(double-poll): the keyboard is polled here as well as at the end of the frame, so hold counts
        // advance twice and an Escape first seen here reads 2, which does not quit.
        UpdateKeys();
        if (pieceColumn < kColumns - 1 && KeyCount(DIK_RIGHT) != 0 &&
            kind[CellIndex(pieceColumn + 1, pieceRow)] == CellKind::Empty)
            ++pieceColumn;
        // From the column the right move left: with both held the disc may go right and back again.
        if (pieceColumn > 0 && KeyCount(DIK_LEFT) != 0 &&
            kind[CellIndex(pieceColumn - 1, pieceRow)] == CellKind::Empty)
            --pieceColumn;
    }
    ++ruleCounters.fallCounter;
    if (pace + ruleCounters.fallCounter > kDescentTime || KeyCount(DIK_DOWN) != 0) {
        ruleCounters.fallCounter = 0;
        // MENDED(bottom-row): play never brings a disc to the bottom row; if one gets there, the board's edge
        // holds it instead of the cell below the board being read.
        const bool resting =
            pieceRow == kRows - 1 || kind[CellIndex(pieceColumn, pieceRow + 1)] != CellKind::Empty;
        if (resting) {
            PlaceDisc(pieceColumn, pieceRow, pieceColour);
            return true;
        }
        ++pieceRow;
    }
    return false;
}
