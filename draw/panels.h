// The score strip and the ranking panel.
#pragma once

#include <cstdint>

#include "game/ranking.h"

void DrawScore(const Ranking& ranking);    // 12 sprites
void DrawRanking(const Ranking& ranking);  // 15 sprites of frame and title, then the three rows

// The three rows DrawRanking shows: current provisionally ranked among best (unsigned, strict).
void ProvisionalRows(const Ranking& ranking, uint32_t rows[3]);
