// Pause, volume keys and overlays, the remembered window and integer scaling in the windowed back end.
#include "backends/sdl/players_sdl.h"

#include <array>

#include "backends/sdl/sdl_objects.h"
#include "modern/overlay.h"
#include "modern/volume.h"
#include "platform/end_requests.h"

namespace backend {

namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
constexpr Uint64 kVolumeShownMs = 1500;
constexpr Uint32 kPausedWakeMs = 100;  // the paused picture is drawn again this often, for the volume overlay

players::WindowChoices g_settings;
players::Volume g_volume;
bool g_paused = false;
Uint64 g_volumeShownUntil = 0;

// The last frame, as drawn: enough for the game's every sprite.
struct KeptCopy {
    Texture* texture;
    SDL_Rect source;
    SDL_Rect target;
};
Device* g_keptDevice = nullptr;
uint32_t g_keptClear = 0;
std::array<KeptCopy, 2048> g_kept;
size_t g_keptCount = 0;

// Integer scaling has no whole multiple to offer a window smaller than the picture: there it is left off,
// so that the whole picture stays in view.
int g_integerScaleApplied = -1;
void UpdateScaling(SDL_Renderer* renderer) {
    if (!g_settings.integerScaling) return;
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return;
    const int fits = width >= kPictureWidth && height >= kPictureHeight ? 1 : 0;
    if (fits == g_integerScaleApplied) return;
    if (SDL_RenderSetIntegerScale(renderer, fits != 0 ? SDL_TRUE : SDL_FALSE) == 0)
        g_integerScaleApplied = fits;
}

void SetColour(SDL_Renderer* renderer, players::Ink ink) {
    switch (ink) {
        case players::Ink::Shadow:
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 160);
            break;
        case players::Ink::Panel:
            SDL_SetRenderDrawColor(renderer, 16, 16, 24, 200);
            break;
        case players::Ink::Text:
            SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
            break;
        case players::Ink::BarOn:
            SDL_SetRenderDrawColor(renderer, 255, 204, 64, 255);
            break;
        case players::Ink::BarOff:
            SDL_SetRenderDrawColor(renderer, 80, 80, 88, 255);
            break;
        case players::Ink::BarMuted:
            SDL_SetRenderDrawColor(renderer, 150, 150, 150, 255);
            break;
    }
}

void DrawOverlay(SDL_Renderer* renderer, const players::Overlay& overlay) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (overlay.dim) {
        const SDL_Rect picture{0, 0, kPictureWidth, kPictureHeight};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 128);
        SDL_RenderFillRect(renderer, &picture);
    }
    for (size_t i = 0; i < overlay.count; ++i) {
        const players::OverlayRect& r = overlay.rects[i];
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SetColour(renderer, r.ink);
        SDL_RenderFillRect(renderer, &rect);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

void DrawVolumeIfDue(SDL_Renderer* renderer) {
    if (SDL_GetTicks64() >= g_volumeShownUntil) return;
    static players::Overlay overlay;  // static: no allocation, and too large for the stack of every frame
    overlay.count = 0;
    overlay.dim = false;
    players::LayoutVolume(overlay, g_volume);
    DrawOverlay(renderer, overlay);
}

// The last frame again, dimmed, with "PAUSE" over it.
void DrawPaused() {
    Device* device = g_keptDevice;
    if (device == nullptr || device->renderer == nullptr) return;
    SDL_Renderer* renderer = device->renderer;
    UpdateScaling(renderer);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(g_keptClear >> 16),
                           static_cast<Uint8>(g_keptClear >> 8), static_cast<Uint8>(g_keptClear),
                           static_cast<Uint8>(g_keptClear >> 24));
    SDL_RenderClear(renderer);
    for (size_t i = 0; i < g_keptCount; ++i) {
        const KeptCopy& copy = g_kept[i];
        if (copy.texture->texture != nullptr)
            SDL_RenderCopy(renderer, copy.texture->texture, &copy.source, &copy.target);
    }
    static players::Overlay overlay;
    overlay.count = 0;
    overlay.dim = false;
    players::LayoutPause(overlay);
    DrawOverlay(renderer, overlay);
    DrawVolumeIfDue(renderer);
    SDL_RenderPresent(renderer);
}

// SDL sets a window's minimum size only while it is not fullscreen, and a window made again forgets it: it
// is set whenever the window is seen windowed with the size still pending. Once, since setting it sends a
// size change of its own.
bool g_minimumPending = true;
void KeepMinimumSize(SDL_Window* window) {
    if (window == nullptr || !g_minimumPending) return;
    if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) return;
    g_minimumPending = false;
    SDL_SetWindowMinimumSize(window, players::kMinWindowWidth, players::kMinWindowHeight);
}

void ApplyVolume() {
    SetMixGain(players::VolumeGain(g_volume));
    g_volumeShownUntil = SDL_GetTicks64() + kVolumeShownMs;
}

enum class Action { None, Pause, Mute, Quieter, Louder };

// Keys of the window's own key events: they come only while the window has the focus. With Ctrl, Alt or
// the logo key held they belong to someone else.
Action ActionOf(const SDL_KeyboardEvent& key) {
    if ((key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return Action::None;
    const bool first = key.repeat == 0;
    switch (key.keysym.sym) {
        case SDLK_p:
        case SDLK_PAUSE:
            return first ? Action::Pause : Action::None;
        case SDLK_m:
            return first ? Action::Mute : Action::None;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Action::Quieter;
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return Action::Louder;
        default:
            return Action::None;
    }
}

// Waits, paused, for the key that resumes; the window's own pump still serves everything else (fullscreen
// keys, device resets, closing). True when the window was closed.
bool RunPaused() {
    g_paused = true;
    PauseSounds(true);
    bool closed = false;
    while (g_paused) {
        DrawPaused();
        SDL_WaitEventTimeout(nullptr, static_cast<int>(kPausedWakeMs));
        for (Message message = PeekWindowMessage(); message != Message::None && g_paused;
             message = PeekWindowMessage()) {
            if (message == Message::Close) {
                closed = true;
                g_paused = false;
            }
        }
        // An end signal (hang-up, terminate, interrupt) closes the paused game as the close button does.
        if (EndRequested()) {
            closed = true;
            g_paused = false;
        }
    }
    PauseSounds(false);
    return closed;
}

}  // namespace

void UsePlayerChoices(const players::WindowChoices& window, const players::Volume& volume) {
    g_settings = window;
    g_volume = volume;
    SetMixGain(players::VolumeGain(g_volume));
    g_integerScaleApplied = -1;
}

players::WindowChoices PlayerWindowChoices() {
    return g_settings;
}

players::Volume PlayerVolume() {
    return g_volume;
}

SDL_Window* CreatePlayersWindow(const char* title) {
    const Uint32 fullscreen = g_settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, g_settings.width,
                         g_settings.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | fullscreen);
    g_minimumPending = true;
    KeepMinimumSize(window);
    return window;
}

void KeepWindowState(SDL_Window* window) {
    if (window == nullptr) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    g_settings.fullscreen = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    // A fullscreen or maximised window keeps the size it had before, from the last resize seen.
    if (g_settings.fullscreen || (flags & SDL_WINDOW_MAXIMIZED) != 0) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width >= players::kMinWindowWidth && height >= players::kMinWindowHeight) {
        g_settings.width = width;
        g_settings.height = height;
    }
}

bool HandlePlayerEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
        const Uint32 flags = window != nullptr ? SDL_GetWindowFlags(window) : 0;
        if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) g_minimumPending = true;
        KeepMinimumSize(window);
        const bool plain =
            (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) == 0;
        if (window != nullptr && plain && event.window.data1 >= players::kMinWindowWidth &&
            event.window.data2 >= players::kMinWindowHeight) {
            g_settings.width = event.window.data1;
            g_settings.height = event.window.data2;
        }
        return false;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (ActionOf(event.key)) {
        case Action::Pause:
            if (g_paused) {
                g_paused = false;  // the paused pump below this one sees it and returns
                return false;
            }
            return RunPaused();
        case Action::Mute:
            players::ToggleMute(g_volume);
            ApplyVolume();
            break;
        case Action::Quieter:
            players::StepVolume(g_volume, -1);
            ApplyVolume();
            break;
        case Action::Louder:
            players::StepVolume(g_volume, +1);
            ApplyVolume();
            break;
        case Action::None:
            break;
    }
    return false;
}

void KeepClear(Device* device, uint32_t argb) {
    // Making a renderer may make the window again (for OpenGL), which forgets its minimum size.
    if (device != g_keptDevice && device != nullptr && device->renderer != nullptr) {
        g_minimumPending = true;
        KeepMinimumSize(SDL_RenderGetWindow(device->renderer));
    }
    g_keptDevice = device;
    g_keptClear = argb;
    g_keptCount = 0;
    if (device != nullptr && device->renderer != nullptr) UpdateScaling(device->renderer);
}

void KeepCopy(Texture* texture, const SDL_Rect& source, const SDL_Rect& target) {
    if (g_keptCount < g_kept.size()) g_kept[g_keptCount++] = {texture, source, target};
}

void DrawPlayerOverlay(Device* device) {
    if (device != nullptr && device->renderer != nullptr) DrawVolumeIfDue(device->renderer);
}

}  // namespace backend
