// The playfield: background grid, labels, next-colour panel, discs, falling disc, title prompt, mascot.
#pragma once

#include <cstdint>

#include "draw/sprite.h"
#include "game/board.h"

void DrawBackground();                       // the 104 cell tiles, then the upper and the lower label
void DrawTitlePrompt(int32_t titleCounter);  // first image below 100, second from 100 on
void DrawNext(const Board& board);
void DrawBoard(const Board& board);
void DrawPiece(const Board& board);
void DrawMascot(const MascotPicture& picture);        // one 64 x 64 frame at the mascot place
draw::RECT MascotRect(const MascotPicture& picture);  // the frame of the ranking atlas that shows it
