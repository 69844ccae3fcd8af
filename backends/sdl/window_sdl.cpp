// The SDL window: creation with title and icon, the event pump, the fullscreen keys and the message box.
#include <SDL.h>

#include "backends/sdl/input_sdl.h"
#include "backends/sdl/players_sdl.h"
#include "backends/sdl/sdl_objects.h"
#include "platform/asset_files/asset_check.h"
#include "platform/backend.h"
#include "platform/host_path.h"

namespace backend {

namespace {

// The one game window, for the fullscreen keys handled inside the pump.
Window g_window;

constexpr const char* kIconFile = "Bild\\Aicon.bmp";  // beside the atlases, wherever the game reads them
constexpr int32_t kIconSide = 32;

}  // namespace

Window* CreateGameWindow(const char* title) {
    if (g_window.window != nullptr) return nullptr;
    if (!TakeVideoSubsystem()) return nullptr;
    SDL_Window* window = CreatePlayersWindow(title);  // 640 x 480 unless the player's settings say otherwise
    if (window == nullptr) {
        NoteSdlFailure("SDL_CreateWindow");
        DropVideoSubsystem();
        return nullptr;
    }
    SetLegacyTitle(window, title);
    // A missing icon leaves the desktop's default one; like every other file, it is decoded only when the
    // shared verdict accepts it (a 32 x 32 bitmap), so an odd file never stalls the start.
    int32_t iconWidth = 0;
    int32_t iconHeight = 0;
    SDL_Surface* icon = nullptr;
    char iconPath[kHostPathSize];
    if (ToHostPath(kIconFile, iconPath, sizeof iconPath) &&
        CheckBitmapFile(iconPath, kIconSide, &iconWidth, &iconHeight) == BitmapVerdict::Accepted)
        icon = SDL_LoadBMP(iconPath);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    // Keys reach the game only as key states, never as text.
    SDL_StopTextInput();
    WatchWindow(window);
    g_window.window = window;
    return &g_window;
}

void DestroyGameWindow(Window* window) {
    if (window == nullptr || window->window == nullptr) return;
    KeepWindowState(window->window);
    // A window the player closes goes before Cleanup releases the device, but its renderer must go first.
    DropRenderer(window->device);
    UnblockGoneWindow(window->window);
    SDL_DestroyWindow(window->window);
    window->window = nullptr;
    DropVideoSubsystem();
}

Message PeekWindowMessage() {
    if (WindowDestroyed()) return Message::Close;  // as often as asked: nothing else will come
    SDL_Event event;
    if (PollInputEvent(&event) == 0) return Message::None;  // ends the frame's key snapshot; the pads' events
    HandlePlayerEvent(event);                               // the players' keys, focus and window size
    switch (event.type) {
        case SDL_QUIT:
            return Message::Close;
        case SDL_WINDOWEVENT:
            NoteWindowVisibility(event.window);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return Message::Close;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            NoteRendererReset();
            break;
        default:
            break;
    }
    return Message::Other;
}

void ShowMessageBox(const char* text, const char* caption) {
    SDL_ShowSimpleMessageBox(0, caption, text, nullptr);
}

}  // namespace backend
