// The landing preview: the disc's fall and the capture walks, read-only.
#include "modern/landing_preview.h"

namespace modern {

namespace {

struct Step {
    int32_t dc;
    int32_t dr;
};

// Every line a landing looks along; straight up is always empty above a falling disc.
constexpr Step kLines[7] = {{-1, 0}, {+1, 0}, {0, +1}, {-1, +1}, {+1, +1}, {-1, -1}, {+1, -1}};

bool Inside(int32_t c, int32_t r) {
    return c >= 0 && c < kColumns && r >= 0 && r < kRows;
}

bool Occupied(const Board& board, int32_t c, int32_t r) {
    return board.kind[CellIndex(c, r)] != CellKind::Empty;
}

}  // namespace

LandingPreview PreviewLanding(const Board& board) {
    LandingPreview preview;
    const int32_t c0 = board.pieceColumn;
    int32_t r0 = board.pieceRow;
    if (!Inside(c0, r0)) return preview;
    // The disc stops on the first disc below it, or on the bottom edge.
    while (r0 + 1 < kRows && !Occupied(board, c0, r0 + 1))
        ++r0;
    preview.column = c0;
    preview.row = r0;

    const int32_t landing = FaceOfColour(board.pieceColour);
    for (const Step& step : kLines) {
        // The line's discs up to the first one showing the landing colour; an empty cell or the edge first
        // means the line turns nothing.
        int32_t length = 0;
        bool closed = false;
        for (int32_t k = 1; Inside(c0 + k * step.dc, r0 + k * step.dr); ++k) {
            const int32_t c = c0 + k * step.dc;
            const int32_t r = r0 + k * step.dr;
            if (!Occupied(board, c, r)) break;
            if (board.face[CellIndex(c, r)] == landing) {
                closed = true;
                break;
            }
            ++length;
        }
        if (!closed) continue;
        // A stone on the line turns neither itself nor the discs beyond it.
        for (int32_t k = 1; k <= length; ++k) {
            const int32_t i = CellIndex(c0 + k * step.dc, r0 + k * step.dr);
            if (board.kind[i] == CellKind::Stone) break;
            if (!preview.turns[static_cast<size_t>(i)]) {
                preview.turns[static_cast<size_t>(i)] = true;
                ++preview.count;
            }
        }
    }
    return preview;
}

}  // namespace modern
