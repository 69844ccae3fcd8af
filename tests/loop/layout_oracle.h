// The sprites one frame must draw, in order, worked out from the screen layout and the traced state.
#pragma once

#include <vector>

#include "tests/support/sim_run.h"

namespace simtest {

// The frame's sprites given the state the frame began with (the trace line before it) and the line it left.
// The frame's own line is read only for what the frame decides before drawing its last sprite.
std::vector<Sprite> ExpectedSprites(const Frame& before, const Frame& after);

// The pieces, for tests that look at one element.
Sprite DiscSprite(int kind, int face, int c, int r);
Sprite FallingDiscSprite(int colour, int c, int r);
Sprite TitlePrompt(int titleCounter);
std::vector<Sprite> ScoreStrip(int32_t current);
std::vector<Sprite> RankingPanel(int32_t current, const uint32_t best[3]);
bool IsMascot(const Sprite& s);

}  // namespace simtest
