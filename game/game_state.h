// The main loop's states.
#pragma once

#include <cstdint>

// Plain integers, as the loop and the trace hold them; named GameState::Title and so on, so that no common
// word stands at global scope.
namespace GameState {
enum : int32_t {
    Title = 0,
    Falling = 1,
    Flipping = 2,
    Settling = 3,
    Event = 4,
};
}  // namespace GameState
