// The players' primitives on SDL (pictures over the frame, the paused picture, the window's wait and
// fullscreen), and the window's remembered size and integer scaling.
#include "backends/sdl/players_sdl.h"

#include "backends/sdl/scan_codes.h"
#include "backends/sdl/sdl_objects.h"
#include "platform/players.h"
#include "platform/window_choices.h"

namespace backend {

namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

WindowChoices Choices() {
    return ChosenWindow();
}

void PostWindowSize(int width, int height) {
    PlayerEvent event;
    event.kind = PlayerEvent::Kind::WindowSize;
    event.width = width;
    event.height = height;
    PostPlayerEvent(event);
}

// Integer scaling has no whole multiple to offer a window smaller than the picture: there it is left off,
// so that the whole picture stays in view.
int g_integerScaleApplied = -1;
Device* g_scaledDevice = nullptr;
void UpdateScaling(SDL_Renderer* renderer) {
    if (!Choices().integerScaling) return;
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return;
    const int fits = width >= kPictureWidth && height >= kPictureHeight ? 1 : 0;
    if (fits == g_integerScaleApplied) return;
    if (SDL_RenderSetIntegerScale(renderer, fits != 0 ? SDL_TRUE : SDL_FALSE) == 0)
        g_integerScaleApplied = fits;
}

// SDL sets a window's minimum size only while it is not fullscreen, and a window made again forgets it: it
// is set whenever the window is seen windowed with the size still pending. Once, since setting it sends a
// size change of its own.
bool g_minimumPending = true;
void KeepMinimumSize(SDL_Window* window) {
    if (window == nullptr || !g_minimumPending) return;
    if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) return;
    g_minimumPending = false;
    SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
}

SDL_Window* g_gameWindow = nullptr;

// Without a window manager nobody answers SDL's request for the whole screen: the window would keep its size
// and show a corner of the picture, and come back at the screen's size. There the window itself covers
// the screen, borderless, and gets its place and size back after.
bool g_fullByHand = false;
SDL_Rect g_restore{};
void FullscreenByHand(SDL_Window* window, bool full) {
    if (full == g_fullByHand) return;
    if (full) {
        SDL_GetWindowPosition(window, &g_restore.x, &g_restore.y);
        SDL_GetWindowSize(window, &g_restore.w, &g_restore.h);
        SDL_Rect screen{0, 0, g_restore.w, g_restore.h};
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen);
        g_fullByHand = true;  // before the size changes, which must not become the remembered size
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, screen.x, screen.y);
        SDL_SetWindowSize(window, screen.w, screen.h);
        return;
    }
    SDL_SetWindowSize(window, g_restore.w, g_restore.h);
    SDL_SetWindowPosition(window, g_restore.x, g_restore.y);
    SDL_SetWindowBordered(window, SDL_TRUE);
    g_fullByHand = false;
}
uint32_t g_playerClear = 0xFFC0C0C0;  // the players' picture's clear, which fills its bars too

}  // namespace

// The room a window has on the first display (where SDL opens it): its usable area, without the desktop's
// panels; 0 x 0 where SDL cannot say.
WindowSize UsableArea() {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {0, 0};
    return {usable.w, usable.h};
}

SDL_Window* CreatePlayersWindow(const char* title) {
    const WindowChoices choices = Choices();
    const bool byHand = choices.fullscreen && !WindowManagerRunning();
    const Uint32 fullscreen = choices.fullscreen && !byHand ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    g_fullByHand = false;
    // The first time, once the picture's size (SDL scales nothing by the screen's dpi).
    const WindowSize size = FirstWindowSize(choices, 96, UsableArea());
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.width,
                                          size.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | fullscreen);
    if (window != nullptr && byHand) FullscreenByHand(window, true);
    g_minimumPending = true;
    g_integerScaleApplied = -1;
    KeepMinimumSize(window);
    g_gameWindow = window;
    return window;
}

namespace {

// The window's state noted for the settings as it changes, so that they can be written at any moment (the
// end's save comes before the window goes): its fullscreen state, and its size while it is neither
// fullscreen nor maximised.
void NoteWindowState(SDL_Window* window) {
    if (window == nullptr || window != g_gameWindow) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    PlayerEvent full;
    full.kind = PlayerEvent::Kind::Fullscreen;
    full.on = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0 || g_fullByHand;
    PostPlayerEvent(full);
    // A fullscreen or maximised window keeps the size it had before, from the last resize seen.
    if (!full.on && (flags & SDL_WINDOW_MAXIMIZED) == 0) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width >= kMinWindowWidth && height >= kMinWindowHeight) PostWindowSize(width, height);
    }
}

}  // namespace

void KeepWindowState(SDL_Window* window) {
    if (window == nullptr) return;
    NoteWindowState(window);
    if (window == g_gameWindow) g_gameWindow = nullptr;
}

void HandlePlayerEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
        const Uint32 flags = window != nullptr ? SDL_GetWindowFlags(window) : 0;
        if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) g_minimumPending = true;
        KeepMinimumSize(window);
        const bool plain =
            (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) == 0 &&
            !g_fullByHand;
        if (window != nullptr && plain && event.window.data1 >= kMinWindowWidth &&
            event.window.data2 >= kMinWindowHeight)
            PostWindowSize(event.window.data1, event.window.data2);
        return;
    }
    PlayerEvent player;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        player.kind = PlayerEvent::Kind::FocusLost;
        PostPlayerEvent(player);
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        NoteWindowState(SDL_GetWindowFromID(event.window.windowID));
        return;
    }
    if (event.type != SDL_KEYDOWN) return;
    // By the key's place, not its letter: the same keys on every layout as the settings' check of extra
    // keys.
    const SDL_Keysym& key = event.key.keysym;
    player.code = scan_codes::kSdlToDik[static_cast<size_t>(key.scancode) % scan_codes::kSdlToDik.size()];
    player.alt = (key.mod & KMOD_ALT) != 0;
    player.other = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    player.repeat = event.key.repeat != 0;
    PostPlayerEvent(player);
}

void KeepScaling(Device* device) {
    // Making a renderer may make the window again (for OpenGL), which forgets its minimum size.
    if (device != g_scaledDevice && device != nullptr && device->renderer != nullptr) {
        g_minimumPending = true;
        KeepMinimumSize(SDL_RenderGetWindow(device->renderer));
    }
    g_scaledDevice = device;
    if (device != nullptr && device->renderer != nullptr) UpdateScaling(device->renderer);
}

// --- The players' primitives.

uint64_t PlayerClock() {
    return SDL_GetTicks64();
}

void FillPictureRect(Device* device, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb) {
    if (device == nullptr || device->renderer == nullptr) return;
    SDL_Renderer* renderer = device->renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
    const SDL_Rect rect{x, y, width, height};
    SDL_RenderFillRect(renderer, &rect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

void BeginPlayerPicture(Device* device, uint32_t argb) {
    if (device == nullptr || device->renderer == nullptr) return;
    SDL_Renderer* renderer = device->renderer;
    UpdateScaling(renderer);
    g_playerClear = argb;
    if (!DrawIntoFrame(device)) return;
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
    SDL_RenderClear(renderer);
}

void CopyToPlayerPicture(Device* device, Texture* texture, int32_t left, int32_t top, int32_t width,
                         int32_t height, int32_t x, int32_t y) {
    if (device == nullptr || device->renderer == nullptr || texture == nullptr || texture->texture == nullptr)
        return;
    const SDL_Rect source{left, top, width, height};
    const SDL_Rect target{x, y, width, height};
    SDL_RenderCopy(device->renderer, texture->texture, &source, &target);
}

void ShowPlayerPicture(Device* device) {
    if (device != nullptr && device->renderer != nullptr) ShowFrame(device, g_playerClear);
}

void WaitForWindowEvent(int32_t timeoutMs) {
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void ToggleFullscreen() {
    if (g_gameWindow == nullptr) return;
    if (g_fullByHand || !WindowManagerRunning()) {
        FullscreenByHand(g_gameWindow, !g_fullByHand);
        NoteWindowState(g_gameWindow);
        return;
    }
    const bool full = (SDL_GetWindowFlags(g_gameWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(g_gameWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    NoteWindowState(g_gameWindow);
}

bool HasKeyboardFocus() {
    return SDL_GetKeyboardFocus() != nullptr;
}

}  // namespace backend
