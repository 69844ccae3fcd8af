// The main loop's states.
#pragma once

#include <cstdint>

enum GameState : int32_t {
    Title = 0,
    Falling = 1,
    Flipping = 2,
    Settling = 3,
    Event = 4,
};
