// A landing: the disc is put down and captures runs of the other colour along seven lines.
#include "game/board.h"

namespace {

struct Direction {
    int32_t dc;
    int32_t dr;
};

// Examined in this order; there is no walk straight up, where the cell is always empty.
constexpr Direction kDirections[7] = {
    {-1, 0}, {+1, 0}, {0, +1}, {-1, +1}, {+1, +1}, {-1, -1}, {+1, -1},
};

constexpr bool OnBoard(int32_t c, int32_t r) {
    return c >= 0 && c < kColumns && r >= 0 && r < kRows;
}

}  // namespace

int32_t Board::PlaceDisc(int32_t column, int32_t row, int32_t colour) {
    const int32_t landing = FaceOfColour(colour);
    const int32_t here = CellIndex(column, row);
    kind[here] = CellKind::Plain;
    face[here] = landing;
    target[here] = landing;

    int32_t captured = 0;
    for (const Direction& d : kDirections) {
        // Walk out to the closing disc: the first occupied cell showing the landing colour.
        int32_t closing = 0;
        for (int32_t k = 1;; ++k) {
            const int32_t c = column + k * d.dc;
            const int32_t r = row + k * d.dr;
            if (!OnBoard(c, r)) break;
            const int32_t i = CellIndex(c, r);
            if (kind[i] == CellKind::Empty) break;
            if (face[i] == landing) {
                closing = k;
                break;
            }
            // Anything else, a Stone included, is passed over.
        }
        // Only target is marked: walks read face, so no walk sees another's marks.
        for (int32_t j = 1; j < closing; ++j) {
            const int32_t i = CellIndex(column + j * d.dc, row + j * d.dr);
            if (kind[i] == CellKind::Stone) break;  // neither the Stone nor anything beyond it is captured
            target[i] = landing;
            ++captured;
            pendingScore += captured;
        }
    }
    return captured;
}
