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

struct WindowSize {
    int32_t width;
    int32_t height;
    bool operator==(const WindowSize&) const = default;
};

// The first window's size inside its frame: the size the player left it at; or, the first time (the
// default size), the largest whole multiple of the 640 x 480 picture that the screen's dpi asks for (96
// dpi is 100 %) and room (the work area without the window's frame) holds, and never less than once.
WindowSize FirstWindowSize(const WindowChoices& choices, int32_t dpi, WindowSize room);

}  // namespace modern
