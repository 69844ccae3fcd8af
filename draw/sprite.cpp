// DrawSprite: the visibility test, then one rectangle of an atlas into the frame's batch.
#include "draw/sprite.h"

#include "platform/backend.h"
#include "platform/graphics.h"

namespace {
DrawSpriteObserver g_drawObserver = nullptr;

// Out of line, so that the rectangles stay in registers on the usual path without an observer.
[[gnu::noinline]] void Observe(int32_t texture, draw::RECT source, draw::RECT destination) {
    g_drawObserver(texture, source, destination);
}
}  // namespace

void SetDrawSpriteObserver(DrawSpriteObserver observer) {
    g_drawObserver = observer;
}

bool PictureWanted() {
    return g_drawObserver != nullptr || backend::ShowsPicture();
}

void DrawSprite(int32_t texture, draw::RECT source, draw::RECT destination, int32_t depth) {
    if (g_drawObserver != nullptr) [[unlikely]]
        Observe(texture, source, destination);
    // Strict comparisons: a rectangle that only touches an edge of the screen is drawn.
    if (destination.right < 0 || destination.left > 640 || destination.bottom < 0 || destination.top > 480)
        return;
    (void)depth;  // every sprite is drawn at depth 0, so the batch keeps the call order
    // The drawn size is always the source's; the destination only places it.
    DrawTextureRect(texture, source.left, source.top, source.right - source.left, source.bottom - source.top,
                    destination.left, destination.top);
}
