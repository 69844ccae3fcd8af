// Whether anyone can see the game's window. While it is minimised or hidden the frames go on at their pace,
// with their rules and sounds, but the renderer is given nothing to do.
#include "backends/sdl/sdl_objects.h"

namespace backend {

namespace {
bool g_hidden = false;
}

void NoteWindowVisibility(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            g_hidden = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
            g_hidden = false;
            break;
        default:
            break;
    }
}

bool WindowHidden() {
    return g_hidden;
}

}  // namespace backend
