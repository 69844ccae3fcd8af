// Drawing one atlas rectangle at a screen position.
#pragma once

#include <cstdint>

namespace draw {
// left, top, right, bottom; right and bottom lie one past the last pixel. In a namespace, so that a file
// that also includes <windows.h> sees two distinct names.
struct RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
}  // namespace draw

constexpr draw::RECT MakeRect(int32_t left, int32_t top, int32_t width, int32_t height) {
    return draw::RECT{left, top, left + width, top + height};
}

// The two atlases, by texture number.
constexpr int32_t BoardAtlas = 0;
constexpr int32_t RankingAtlas = 1;

// Copies source of the texture to the screen with its top-left corner at the destination's; the
// destination's right and bottom serve only the visibility test. Later sprites cover earlier ones.
void DrawSprite(int32_t texture, draw::RECT source, draw::RECT destination, int32_t depth);

// The usual way to draw: source at its own size with its top-left corner at (x, y), at depth 0.
inline void DrawSpriteAt(int32_t texture, draw::RECT source, int32_t x, int32_t y) {
    DrawSprite(texture, source, MakeRect(x, y, source.right - source.left, source.bottom - source.top), 0);
}

// Watches every DrawSprite call before its visibility test (the simulator's sprite lines, tests).
using DrawSpriteObserver = void (*)(int32_t texture, const draw::RECT& source, const draw::RECT& destination);
void SetDrawSpriteObserver(DrawSpriteObserver observer);

// False when no sprite of this frame would reach a screen or an observer: the drawing routines then skip
// their work entirely (the simulator without a sprite trace). Drawing has no effect on the game, so this
// changes nothing but the time a frame takes.
bool PictureWanted();
