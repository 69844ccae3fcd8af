// The pictures the window lays over the game: "PAUSE" over the dimmed picture, and the volume level. Laid
// out as filled rectangles on the 640 x 480 picture, in a small bitmap font of the game's own.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "modern/volume.h"

namespace modern {

// What a rectangle is painted with; the back end chooses the colours.
enum class Ink : uint8_t { Shadow, Panel, Text, BarOn, BarOff, BarMuted };

struct OverlayRect {
    int16_t x, y, w, h;
    Ink ink;
};

constexpr size_t kMaxOverlayRects = 512;

struct Overlay {
    std::array<OverlayRect, kMaxOverlayRects> rects;
    size_t count = 0;
    bool dim = false;  // the whole picture darkened under the rectangles
};

constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kGlyphHeight = 7;

// The glyph of a character: seven rows of five pixels, bit 4 the leftmost; null for a character the font
// lacks (drawn as a space).
const uint8_t* Glyph(char c);

// The width of text at scale (one font pixel = scale x scale), a pixel's gap between the letters.
int32_t TextWidth(std::string_view text, int32_t scale);

// Adds the rectangles of text with its top-left corner at (x, y); one rectangle per run of lit pixels in a
// row. Stops quietly when the overlay is full.
void AddText(Overlay& overlay, std::string_view text, int32_t x, int32_t y, int32_t scale, Ink ink);

// The paused picture: dimmed, "PAUSE" in the middle with a shadow.
void LayoutPause(Overlay& overlay);

// The volume: "VOLUME" or "MUTE" and ten bars, one lit per tenth, on a panel at the top of the picture.
void LayoutVolume(Overlay& overlay, const Volume& volume);

}  // namespace modern
