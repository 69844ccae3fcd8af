// SDL's game controller as the face's pad (platform/pad_state.h): the one description the back end reads
// its pads by, apart from the back end's primitives so that a test can check it beside another back end.
#pragma once

#include <SDL.h>

#include "platform/pad_state.h"

namespace backend {

// SDL's game controller as the face's pad: its button for each of the face's (PadButton's order). With
// button labels off (StartGamepads), A is the south button on every layout.
inline constexpr PadButtons kSdlPadButtons = {
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_START,
};
// One controller's state, its left stick with it.
PadState PadFromController(SDL_GameController* pad);

}  // namespace backend
