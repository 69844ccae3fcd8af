// The playfield at its fixed places: grid, labels, next-colour panel, discs, falling disc, prompt, mascot.
#include "draw/playfield.h"

#include "draw/atlas_map.h"

namespace {

// A disc of colour c is shown as the Plain disc in flip frame 4c.
draw::RECT PlainDiscOfColour(int32_t colour) {
    return atlas::Disc(CellKind::Plain, FaceOfColour(colour));
}

}  // namespace

void DrawBackground() {
    if (!PictureWanted()) return;
    // Tiles overlap by one pixel on the 33-pixel pitch: the tile below and the tile to the right cover the
    // border.
    for (int32_t c = 0; c < kColumns; ++c)
        for (int32_t r = 0; r < kRows; ++r)
            DrawSpriteAt(BoardAtlas, atlas::kCellTile, screen::CellTileX(c), screen::CellTileY(r));
    DrawSpriteAt(BoardAtlas, atlas::kUpperLabel, 542, 420);
    DrawSpriteAt(BoardAtlas, atlas::kLowerLabel, 510, 436);
}

void DrawTitlePrompt(int32_t titleCounter) {
    if (!PictureWanted()) return;
    DrawSpriteAt(BoardAtlas, atlas::kTitlePrompt[titleCounter < 100 ? 0 : 1], 440, 80);
}

void DrawNext(const Board& board) {
    if (!PictureWanted()) return;
    DrawSpriteAt(BoardAtlas, atlas::kCellTile, 321, 31);
    DrawSpriteAt(BoardAtlas, atlas::kCellTile, 321, 64);
    // Here a disc sits two pixels in from its tile, not one as on the board.
    DrawSpriteAt(BoardAtlas, PlainDiscOfColour(board.nextColour), 323, 33);
    DrawSpriteAt(BoardAtlas, PlainDiscOfColour(board.afterNextColour), 323, 66);
    DrawSpriteAt(BoardAtlas, atlas::kNextFrame, 320, 30);
}

void DrawBoard(const Board& board) {
    if (!PictureWanted()) return;
    for (int32_t c = 0; c < kColumns; ++c) {
        for (int32_t r = 0; r < kRows; ++r) {
            const int32_t i = CellIndex(c, r);
            if (board.kind[i] == CellKind::Empty) continue;  // the face of an empty cell is never read
            DrawSpriteAt(BoardAtlas, atlas::Disc(board.kind[i], board.face[i]), screen::DiscX(c),
                         screen::DiscY(r));
        }
    }
}

void DrawPiece(const Board& board) {
    if (!PictureWanted()) return;
    DrawSpriteAt(BoardAtlas, PlainDiscOfColour(board.pieceColour), screen::DiscX(board.pieceColumn),
                 screen::DiscY(board.pieceRow));
}

draw::RECT MascotRect(const MascotPicture& picture) {
    switch (picture.pose) {
        case MascotPicture::Event:
            return atlas::MascotEvent(picture.frame);
        case MascotPicture::Hold:
            return atlas::kMascotHold;
        default:
            return atlas::MascotMood(picture.frame);
    }
}

void DrawMascot(const MascotPicture& picture) {
    if (!PictureWanted()) return;
    DrawSpriteAt(RankingAtlas, MascotRect(picture), screen::kMascotX, screen::kMascotY);
}
