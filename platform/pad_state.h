// One gamepad as a back end reads it, for what the player's additions make of it.
#pragma once

#include <cstdint>

// Its d-pad, its south and east buttons and its left stick (SDL's ranges: -32768 to 32767, x to the right, y
// downward).
struct PadState {
    bool left = false;
    bool right = false;
    bool down = false;
    bool up = false;  // only the help and the options read it
    bool south = false;
    bool east = false;  // the options' way back
    int16_t stickX = 0;
    int16_t stickY = 0;
};
