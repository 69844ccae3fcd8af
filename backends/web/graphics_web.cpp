// The picture on the page's canvas 2D: the atlases decoded by the shared decoder, copied rectangle by
// rectangle without smoothing; each frame shown on the shared 60 Hz deadline grid, the program sleeping
// (ASYNCIFY) until its deadline so that the page's events and painting run meanwhile.
#include <emscripten.h>

#include <cmath>
#include <vector>

#include "backends/web/page.h"
#include "backends/web/web_objects.h"
#include "platform/asset_files/bitmap_decode.h"
#include "platform/frame_grid.h"
#include "platform/frame_pace.h"
#include "platform/players.h"

namespace backend {

namespace {

Video g_video;
Device g_device;
SpriteBatch g_batch;
FramePacer g_pacer;
int64_t g_framesBegun = 0;
bool g_unpaced = false;
int32_t g_wholeScaling = -1;  // as the page was last told; -1 before the first frame

constexpr uint64_t kMicrosPerSecond = 1'000'000;

// Sleeps until the frame's deadline on the grid. A frame that is already late still gives the page one
// turn, or a slow stretch would freeze it.
void PaceFrame() {
    // Watching faster: only every few frames waits for its deadline.
    static int64_t unpacedRun = 0;
    const int32_t perPace = FramesPerPace();
    if (g_unpaced || (perPace > 1 && ++unpacedRun % perPace != 0)) {
        karvun_page_sleep(0);
        return;
    }
    g_pacer.ticksPerSecond = kMicrosPerSecond;
    const auto now = static_cast<uint64_t>(emscripten_get_now() * 1000.0);
    const uint64_t deadline = NextDeadline(g_pacer, now);
    // Never woken early: the wait is rounded up to the next whole millisecond.
    const uint64_t waitMs = deadline > now ? (deadline - now + 999) / 1000 : 0;
    karvun_page_sleep(static_cast<int32_t>(waitMs));
}

}  // namespace

int64_t FramesBegun() {
    return g_framesBegun;
}

Video* CreateVideo() {
    if (g_video.held) return nullptr;
    g_video.held = true;
    return &g_video;
}

void ReleaseVideo(Video* video) {
    if (video != nullptr) video->held = false;
}

Device* CreateDevice(Video* video, Window* window) {
    if (video == nullptr || window == nullptr || !window->open || g_device.open) return nullptr;
    g_device.open = true;
    g_pacer = FramePacer{};
    g_unpaced = karvun_page_unpaced() != 0;
    return &g_device;
}

void ReleaseDevice(Device* device) {
    if (device != nullptr) device->open = false;
}

SpriteBatch* CreateSpriteBatch(Device* device) {
    return device != nullptr ? &g_batch : nullptr;
}

void ReleaseSpriteBatch(SpriteBatch*) {}

Texture* LoadTexture(Device* device, const char* path, int32_t* width, int32_t* height) {
    if (device == nullptr || path == nullptr) return nullptr;
    // Every bitmap the shared verdict accepts, decoded by the shared decoder that accepts exactly those.
    DecodedBitmap image;
    if (DecodeBitmapFile(path, kAtlasSide, image) != BitmapVerdict::Accepted) return nullptr;
    *width = image.width;
    *height = image.height;
    static_assert(sizeof(Rgb24) == 3);
    const int32_t id =
        karvun_page_texture(reinterpret_cast<const uint8_t*>(image.pixels.data()), image.width, image.height);
    return new Texture{id};
}

void ReleaseTexture(Texture* texture) {
    if (texture == nullptr) return;
    karvun_page_release_texture(texture->id);
    delete texture;
}

void Clear(Device* device, uint32_t argb) {
    if (device == nullptr) return;
    karvun_page_clear(argb);
}

bool BeginScene(Device*) {
    ++g_framesBegun;
    return true;
}
bool BeginBatch(SpriteBatch*) {
    return true;
}
bool EndBatch(SpriteBatch*) {
    return true;
}
bool EndScene(Device*) {
    return true;
}

void DrawTexture(SpriteBatch* batch, Texture* texture, int32_t left, int32_t top, int32_t width,
                 int32_t height, int32_t x, int32_t y) {
    if (batch == nullptr || texture == nullptr) return;
    karvun_page_draw(texture->id, left, top, width, height, x, y);
}

Presented Present(Device* device) {
    if (device == nullptr || !device->open) return Presented::Failed;
    // The picture's scale is the page's: it is told when the player's whole-number scaling changes.
    const int32_t whole = ChosenWindow().integerScaling ? 1 : 0;
    if (whole != g_wholeScaling) {
        g_wholeScaling = whole;
        karvun_page_scaling(whole);
    }
    karvun_page_presented(static_cast<int32_t>(g_framesBegun - 1));
    PaceFrame();
    return Presented::Shown;
}

bool ShowsPicture() {
    return true;
}

uint64_t ClockMicroseconds() {
    return static_cast<uint64_t>(emscripten_get_now() * 1000.0);
}

// --- The players' pictures.

void FillPictureRect(Device* device, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb) {
    if (device != nullptr) karvun_page_fill(x, y, width, height, argb);
}

void BeginPlayerPicture(Device* device, uint32_t argb) {
    if (device != nullptr) karvun_page_clear(argb);
}

void CopyToPlayerPicture(Device* device, Texture* texture, int32_t left, int32_t top, int32_t width,
                         int32_t height, int32_t x, int32_t y) {
    if (device != nullptr && texture != nullptr)
        karvun_page_draw(texture->id, left, top, width, height, x, y);
}

// The canvas shows what was drawn as soon as the program next sleeps.
void ShowPlayerPicture(Device*) {}

}  // namespace backend
