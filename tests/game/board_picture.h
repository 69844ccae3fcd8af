// Boards drawn as pictures of letters, and a comparison that names every differing cell.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/board.h"

// One letter per cell, lower case for a disc showing colour 0 (face 0), upper case for colour 1 (face 4):
//   o x  Plain (X as x)      m M  Mystery   b B  Blast   p P  Paint   s S  Shift   t T  Stone
//   .    Empty with face and target 0     ,    Empty with face and target 4
// A picture lists the bottom rows of the board, top first; the rows above them are Empty (face and target 0).
// Every occupied cell rests: target equals face.
Board PictureBoard(std::initializer_list<std::string_view> rows);

// The board as a picture of all 13 rows, one line each; a disc part-way through its turn shows its face as a
// digit 1 to 3. For readable failure messages.
std::string DrawPicture(const Board& board);

// Same kinds in every cell, same face and target in every occupied cell, same scalar fields.
::testing::AssertionResult SameBoard(const Board& actual, const Board& expected);

// Puts a disc of the given kind, face and target in one cell.
void SetCell(Board& board, int32_t column, int32_t row, int32_t kind, int32_t face, int32_t target);
