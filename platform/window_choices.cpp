// The first window's size for the screen it opens on.
#include "platform/window_choices.h"

#include <algorithm>

WindowSize FirstWindowSize(const WindowChoices& choices, int32_t dpi, WindowSize room) {
    const WindowChoices defaults;
    // A size past the screen's room once made a window (and a picture) of that size, which took up to a
    // gigabyte for nothing the player could see.
    const auto fit = [](int32_t side, int32_t least, int32_t roomSide) {
        return roomSide > 0 ? std::max(std::min(side, roomSide), least) : side;
    };
    if (choices.width != defaults.width || choices.height != defaults.height)
        return {fit(choices.width, kMinWindowWidth, room.width),
                fit(choices.height, kMinWindowHeight, room.height)};
    int32_t multiple = std::max(dpi, 96) / 96;
    while (multiple > 1 &&
           (defaults.width * multiple > room.width || defaults.height * multiple > room.height))
        --multiple;
    return {defaults.width * multiple, defaults.height * multiple};
}

WindowChoices KeptWindowChoices(WindowChoices choices) {
    choices.width = std::clamp(choices.width, kMinWindowWidth, kMaxWindowSide);
    choices.height = std::clamp(choices.height, kMinWindowHeight, kMaxWindowSide);
    return choices;
}
