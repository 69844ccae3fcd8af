// What the player chose for the game's window: its size, fullscreen, integer scaling; and its least size.
#pragma once

#include <cstdint>

namespace modern {

constexpr int32_t kMinWindowWidth = 320;
constexpr int32_t kMinWindowHeight = 240;

struct WindowChoices {
    bool fullscreen = false;
    int32_t width = 640;  // the size when not fullscreen
    int32_t height = 480;
    bool integerScaling = false;  // on: the picture grows by whole multiples only
    bool operator==(const WindowChoices&) const = default;
};

}  // namespace modern
