// Seeded random key input for the soak: random chords, and discs steered to a chosen column.
#pragma once

#include <cstdint>
#include <random>

#include "loop/main_loop.h"

struct RandomPlayer {
    std::mt19937_64 generator;  // the soak's own sequence; the game's Rand is never touched
    int32_t steerPercent = 0;  // of the discs steered to the column that looks best, the rest to a random one
    int32_t framesLeft = 0;    // of the chord now held
    uint8_t chord[8] = {};
    int32_t chordSize = 0;
    int32_t targetColumn = -1;  // of the disc in play; -1 until it is chosen
};

void SeedPlayer(RandomPlayer& player, uint64_t seed, int32_t steerPercent);

// The keys to hold in the next pass, given what the last pass left. Never Escape: the run ends by the
// pass limit. Returns the number of codes written to codes (room for 8).
int32_t NextKeys(RandomPlayer& player, const FrameView& view, uint8_t codes[8]);
