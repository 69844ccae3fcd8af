// Every rectangle the game draws from its two atlases, and the screen places of the layout.
// The artwork generator draws to these same rectangles.
#pragma once

#include <cstdint>

#include "draw/sprite.h"

namespace atlas {

// BoardAtlas (texture 0)
constexpr draw::RECT Disc(int32_t kind, int32_t face) {
    // Kinds count from 1 down the atlas and faces from 0 across it: Disc(2, 4) is (128, 32)-(160,
    // 64). Kind 0 would give top -32, outside the atlas, so callers must skip empty cells first.
    return MakeRect(32 * face, 32 * (kind - 1), 32, 32);
}
constexpr draw::RECT kCellTile = MakeRect(160, 0, 34, 34);
constexpr draw::RECT kNextFrame = MakeRect(220, 0, 36, 68);
constexpr draw::RECT kUpperLabel = MakeRect(160, 64, 32, 16);
constexpr draw::RECT kLowerLabel = MakeRect(160, 80, 96, 16);
constexpr draw::RECT kTitlePrompt[2] = {MakeRect(0, 192, 128, 16), MakeRect(0, 208, 128, 16)};
constexpr draw::RECT kScoreLead = MakeRect(0, 224, 16, 32);
constexpr draw::RECT kScoreBlank = MakeRect(16, 224, 16, 32);
constexpr draw::RECT ScoreDigit(int32_t d) {
    // d must be one decimal digit: ScoreDigit(9) ends at x 192, exactly where kScoreTail begins.
    return MakeRect(32 + 16 * d, 224, 16, 32);
}
constexpr draw::RECT kScoreTail = MakeRect(192, 224, 16, 32);

// RankingAtlas (texture 1)
constexpr draw::RECT MascotMood(int32_t m) {
    return MakeRect(0, 64 * m, 64, 64);
}
constexpr draw::RECT MascotEvent(int32_t j) {
    // Event frames run across the top row and moods down the left column, so MascotEvent(0) and
    // MascotMood(0) are the same rectangle.
    return MakeRect(64 * j, 0, 64, 64);
}
constexpr draw::RECT kMascotHold = MakeRect(0, 192, 64, 64);
// The panel image at (64, 64)-(256, 128): bands of rows 0-31, 16-47, 32-63; pieces of columns 0-159, 52-191.
constexpr draw::RECT kPanelImage = MakeRect(64, 64, 192, 64);
constexpr draw::RECT PanelLeft(int32_t band) {
    return MakeRect(64, 64 + 16 * band, 160, 32);
}
constexpr draw::RECT PanelRight(int32_t band) {
    // 116 is column 52 of the panel image. Left and right pieces share columns 52-159, so placed
    // side by side they make a panel 300 pixels wide from a 192-pixel image.
    return MakeRect(116, 64 + 16 * band, 140, 32);
}
constexpr draw::RECT kRankingTitle = MakeRect(160, 144, 96, 16);
constexpr draw::RECT PlaceMark(int32_t k) {
    return MakeRect(64 + 32 * k, 128, 32, 32);
}
constexpr draw::RECT RankingDigit(int32_t d) {
    return MakeRect(80 + 16 * d, 192, 16, 16);
}
constexpr draw::RECT kRankingSuffix = MakeRect(224, 240, 16, 16);

}  // namespace atlas

namespace screen {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;
constexpr int32_t CellTileX(int32_t c) {
    return 30 + 33 * c;
}
constexpr int32_t CellTileY(int32_t r) {
    return 30 + 33 * r;
}
constexpr int32_t DiscX(int32_t c) {
    // One pixel in from CellTileX, which centres a 32-pixel disc in its 34-pixel tile.
    return 31 + 33 * c;
}
constexpr int32_t DiscY(int32_t r) {
    return 31 + 33 * r;
}
constexpr int32_t kMascotX = 340;
constexpr int32_t kMascotY = 380;

}  // namespace screen
