// The clipboard through SDL: the X selection the desktop's other programs paste from.
#include <SDL.h>

#include "platform/players.h"

namespace backend {

bool SetClipboardText(const char* text) {
    return SDL_SetClipboardText(text) == 0;
}

}  // namespace backend
