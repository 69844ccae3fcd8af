// What the player chose for the game's window: its size, fullscreen, integer scaling; and its least size.
// Plain values and rules, shared by the back ends that make the window and the players' features that keep
// the choice.
#pragma once

#include <cstdint>

constexpr int32_t kMinWindowWidth = 320;
constexpr int32_t kMinWindowHeight = 240;
constexpr int32_t kMaxWindowSide = 16384;  // the most the settings take for either side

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

// The first window's size inside its frame: the size the player left it at, as far as room (the work area
// without the window's frame; nothing where it is 0) holds it but never below the least size; or, the first
// time (the default size), the largest whole multiple of the 640 x 480 picture that the screen's dpi asks
// for (96 dpi is 100 %) and room holds, and never less than once.
WindowSize FirstWindowSize(const WindowChoices& choices, int32_t dpi, WindowSize room);

// The choices as they are kept: a side the settings would refuse (a window resized past the largest side)
// becomes the nearest they take.
WindowChoices KeptWindowChoices(WindowChoices choices);
