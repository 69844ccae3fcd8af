// A game controller's buttons and left stick as the face's pad.
#include "backends/sdl/pad_sdl.h"

namespace backend {

PadState PadFromController(SDL_GameController* pad) {
    return PadFromButtons(
        kSdlPadButtons,
        [pad](uint32_t button) {
            return SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button)) != 0;
        },
        SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
        SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
}

}  // namespace backend
