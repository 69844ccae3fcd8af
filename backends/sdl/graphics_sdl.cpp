// The SDL renderer: a 640 x 480 logical picture, colour-keyed bitmap textures, paced presentation.
#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/players_sdl.h"
#include "backends/sdl/renderer_choice.h"
#include "backends/sdl/sdl_objects.h"
#include "platform/backend.h"

namespace backend {

namespace {

Video g_video;
FramePacer g_pacer;
bool g_rendererReset = false;

// Pure black, exactly, becomes transparent; the surface is first made 24-bit so that a palette's
// nearest-to-black entry can never stand in for black.
SDL_Texture* TextureFromFile(SDL_Renderer* renderer, const char* path, int32_t* width, int32_t* height) {
    SDL_Surface* loaded = SDL_LoadBMP(path);
    if (loaded == nullptr) {
        NoteSdlFailure("SDL_LoadBMP");
        return nullptr;
    }
    if (width != nullptr) *width = loaded->w;
    if (height != nullptr) *height = loaded->h;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) {
        NoteSdlFailure("SDL_ConvertSurfaceFormat");
        return nullptr;
    }
    SDL_Texture* texture = nullptr;
    if (SDL_SetColorKey(rgb, SDL_TRUE, SDL_MapRGB(rgb->format, 0, 0, 0)) == 0) {
        texture = SDL_CreateTextureFromSurface(renderer, rgb);
    }
    if (texture == nullptr) NoteSdlFailure("SDL_CreateTextureFromSurface");
    SDL_FreeSurface(rgb);
    return texture;
}

bool ReloadTextures(Device* device) {
    // The picture the frame is drawn into went with the device; it is made again at the next draw.
    if (device->frame != nullptr) SDL_DestroyTexture(device->frame);
    device->frame = nullptr;
    for (Texture* texture : device->textures) {
        if (texture->texture != nullptr) SDL_DestroyTexture(texture->texture);
        texture->texture = TextureFromFile(device->renderer, texture->path.c_str(), nullptr, nullptr);
        if (texture->texture == nullptr) return false;
    }
    return true;
}

uint32_t g_barColour = 0xFFC0C0C0;  // the last frame's clear, which also fills the bars beside the picture

}  // namespace

bool DrawIntoFrame(Device* device) {
    if (device->frame == nullptr) {
        device->frame =
            SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640, 480);
        if (device->frame == nullptr) {
            NoteSdlFailure("SDL_CreateTexture");
            return false;
        }
        SDL_SetTextureBlendMode(device->frame, SDL_BLENDMODE_NONE);
    }
    if (SDL_GetRenderTarget(device->renderer) == device->frame) return true;
    return SDL_SetRenderTarget(device->renderer, device->frame) == 0;
}

void ComposeFrame(Device* device, uint32_t argb) {
    SDL_Renderer* renderer = device->renderer;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
    SDL_RenderClear(renderer);
    // The logical size maps the whole picture onto the window's letterboxed area in one scaled copy.
    if (device->frame != nullptr) SDL_RenderCopy(renderer, device->frame, nullptr, nullptr);
    // SDL queues its drawing until the present; done now, it is done before the frame's deadline.
    SDL_RenderFlush(renderer);
}

void ShowFrame(Device* device, uint32_t argb) {
    ComposeFrame(device, argb);
    SDL_RenderPresent(device->renderer);
}

void NoteRendererReset() {
    g_rendererReset = true;
}

void NoteSdlFailure(const char* step) {
    NoteFailure(step, SDL_GetError());
}

bool TakeVideoSubsystem() {
    // Without a display SDL would quietly choose an invisible offscreen window; refuse instead.
    // SDL_VIDEODRIVER in the environment still wins over this hint.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // Before SDL opens the display, so that SDL's own handlers pass what they do not handle on to ours, and
    // so that SDL, quitting, puts ours back rather than the library's default.
    WatchDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    NoteSdlFailure("SDL_InitSubSystem(SDL_INIT_VIDEO)");
    return false;
}

void DropVideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The video subsystem belongs to the video object, so that a window that could not be made leaves it
// running and the device step is the one that fails, as it is on every back end.
Video* CreateVideo() {
    if (g_video.held || !TakeVideoSubsystem()) return nullptr;
    g_video.held = true;
    return &g_video;
}

void ReleaseVideo(Video* video) {
    if (video == nullptr || !video->held) return;
    video->held = false;
    DropVideoSubsystem();
}

Device* CreateDevice(Video* video, Window* window) {
    if (video == nullptr || window == nullptr || window->window == nullptr) return nullptr;
    // Nearest filtering keeps the pixels crisp when the window grows.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Renderer* renderer = CreateGameRenderer(window->window);
    if (renderer == nullptr) {
        NoteSdlFailure("SDL_CreateRenderer");
        return nullptr;
    }
    // A larger window shows the 640 x 480 picture scaled with its aspect kept, bars in the clear colour.
    if (SDL_RenderSetLogicalSize(renderer, 640, 480) != 0) {
        NoteSdlFailure("SDL_RenderSetLogicalSize");
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    g_pacer = FramePacer{};
    g_rendererReset = false;
    auto* device = new Device{renderer, nullptr, {}, window};
    window->device = device;
    return device;
}

void DropRenderer(Device* device) {
    if (device == nullptr || device->renderer == nullptr) return;
    for (Texture* texture : device->textures)
        texture->texture = nullptr;  // SDL frees the textures with their renderer
    device->frame = nullptr;
    SDL_DestroyRenderer(device->renderer);
    device->renderer = nullptr;
    if (device->window != nullptr) device->window->device = nullptr;
    device->window = nullptr;
}

void ReleaseDevice(Device* device) {
    if (device == nullptr) return;
    DropRenderer(device);
    // Textures still alive lose their device with it.
    for (Texture* texture : device->textures)
        texture->device = nullptr;
    delete device;
}

SpriteBatch* CreateSpriteBatch(Device* device) {
    if (device == nullptr) return nullptr;
    return new SpriteBatch{device};
}

void ReleaseSpriteBatch(SpriteBatch* batch) {
    delete batch;
}

Texture* LoadTexture(Device* device, const char* path, int32_t* width, int32_t* height) {
    if (device == nullptr || path == nullptr) return nullptr;
    SDL_Texture* loaded = TextureFromFile(device->renderer, path, width, height);
    if (loaded == nullptr) return nullptr;
    auto* texture = new Texture{device, loaded, path};
    device->textures.push_back(texture);
    return texture;
}

void ReleaseTexture(Texture* texture) {
    if (texture == nullptr) return;
    if (Device* device = texture->device) {
        std::erase(device->textures, texture);
        if (texture->texture != nullptr) SDL_DestroyTexture(texture->texture);
    }
    delete texture;
}

void Clear(Device* device, uint32_t argb) {
    if (WindowHidden()) return;  // nobody sees the window: the renderer has nothing to do this frame
    if (device == nullptr) return;
    KeepScaling(device);
    g_barColour = argb;
    if (device->renderer == nullptr || !DrawIntoFrame(device)) return;
    SDL_SetRenderDrawColor(device->renderer, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
    SDL_RenderClear(device->renderer);
}

// SDL draws in call order, so one frame's copies already form the single ordered batch.
bool BeginScene(Device*) {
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
    if (WindowHidden()) return;
    if (batch == nullptr || texture == nullptr || texture->texture == nullptr) return;
    const SDL_Rect source{left, top, width, height};
    const SDL_Rect target{x, y, width, height};
    SDL_RenderCopy(batch->device->renderer, texture->texture, &source, &target);
}

Presented Present(Device* device) {
    if (device == nullptr || device->renderer == nullptr) return Presented::Failed;
    // MENDED(own-pace): vsync alone would tie the game's speed to the display: a 144 Hz screen must not run
    // it faster. The frame waits for its deadline first and is shown then, so the time it took to draw does
    // not shift it.
    // Everything is drawn before the wait, so that only the present itself follows the deadline.
    const bool shown = !WindowHidden() && device->frame != nullptr;
    if (shown) ComposeFrame(device, g_barColour);
    PaceFrame(g_pacer, shown);
    if (shown) SDL_RenderPresent(device->renderer);
    if (g_rendererReset) {
        g_rendererReset = false;
        if (!ReloadTextures(device)) return Presented::Failed;
    }
    return Presented::Shown;
}

bool ShowsPicture() {
    return !WindowHidden();
}

uint64_t ClockMicroseconds() {
    const uint64_t ticks = SDL_GetPerformanceCounter();
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    return ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
}

}  // namespace backend
