// The first window's size for the screen it opens on.
#include "modern/window_choices.h"

#include <algorithm>

namespace modern {

WindowSize FirstWindowSize(const WindowChoices& choices, int32_t dpi, WindowSize room) {
    const WindowChoices defaults;
    if (choices.width != defaults.width || choices.height != defaults.height)
        return {choices.width, choices.height};
    int32_t multiple = std::max(dpi, 96) / 96;
    while (multiple > 1 &&
           (defaults.width * multiple > room.width || defaults.height * multiple > room.height))
        --multiple;
    return {defaults.width * multiple, defaults.height * multiple};
}

}  // namespace modern
