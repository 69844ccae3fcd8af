// One gamepad as a back end reads it, for what the player's additions make of it.
#pragma once

#include <cstdint>

// Its d-pad, its south button and its left stick (SDL's ranges: -32768 to 32767, x to the right, y downward).
struct PadState {
    bool left = false;
    bool right = false;
    bool down = false;
    bool south = false;
    int16_t stickX = 0;
    int16_t stickY = 0;
};
