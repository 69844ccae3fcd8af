// Where the falling disc will come to rest if it keeps falling straight down, and which discs that landing
// would turn: read from the board alone, never changing it, for the landing preview assist.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/board.h"

namespace modern {

struct LandingPreview {
    int32_t column = 0;
    int32_t row = 0;                   // the cell the disc will rest in
    std::array<bool, kCells> turns{};  // by CellIndex: the discs the landing would turn over
    int32_t count = 0;                 // how many
};

// From the disc's column, row and colour on board; the board is left as it is.
LandingPreview PreviewLanding(const Board& board);

}  // namespace modern
