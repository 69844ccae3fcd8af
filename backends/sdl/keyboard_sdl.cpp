// The keyboard, polled whichever window has the focus: X's key map on a connection of our own, or SDL's
// key state (only while the game's window has the focus) where there is no X display.
#include "backends/sdl/input_sdl.h"
#include "backends/sdl/scan_codes.h"
#include "backends/sdl/sdl_objects.h"
#include "platform/backend.h"
#include "platform/players.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

// Last: Xlib's macros (None, True, Bool...) would otherwise rewrite the declarations above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace backend {

namespace {

void SayFallbackOnce(const char* why) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr, "karvun: %s; the keyboard is read only while the game's window has the focus\n",
                 why);
}

void ReadX(Display* display, uint8_t state[256]) {
    char keys[32];
    XQueryKeymap(display, keys);
    for (int keycode = 8; keycode < 256; ++keycode) {
        if ((keys[keycode / 8] & (1 << (keycode % 8))) == 0) continue;
        const uint8_t dik = scan_codes::kEvdevToDik[static_cast<size_t>(keycode - 8)];
        if (dik != 0) state[dik] = 0x80;
    }
}

void ReadSdl(uint8_t state[256]) {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    if (count > SDL_NUM_SCANCODES) count = SDL_NUM_SCANCODES;
    for (int scancode = 0; scancode < count; ++scancode) {
        if (keys[scancode] == 0) continue;
        const uint8_t dik = scan_codes::kSdlToDik[static_cast<size_t>(scancode)];
        if (dik != 0) state[dik] = 0x80;
    }
}

}  // namespace

Input* CreateInput() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        // Pure Wayland or a dummy video driver: SDL's key state is all there is, and it needs the window.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
        SayFallbackOnce("no X display");
    }
    StartGamepads();
    return new Input{display};
}

void ReleaseInput(Input* input) {
    if (input == nullptr) return;
    StopGamepads();
    if (input->display != nullptr) XCloseDisplay(input->display);
    delete input;
}

Keyboard* CreateKeyboard(Input* input) {
    if (input == nullptr) return nullptr;
    return new Keyboard{input};
}

bool SetKeyboardFormat(Keyboard* keyboard) {
    if (keyboard == nullptr) return false;
    Input* input = keyboard->input;
    if (input->display == nullptr) return true;
    // X keycodes are evdev codes plus 8 only on the evdev keymap; with any other, read through SDL.
    if (XKeysymToKeycode(input->display, XK_Escape) != 9 ||
        XKeysymToKeycode(input->display, XK_Left) != 113) {
        SayFallbackOnce("the X server's keymap is not the evdev one");
        XCloseDisplay(input->display);
        input->display = nullptr;
    }
    return true;
}

bool SetKeyboardCooperation(Keyboard* keyboard, Window* window) {
    return keyboard != nullptr && window != nullptr && window->window != nullptr;
}

bool AcquireKeyboard(Keyboard* keyboard) {
    return keyboard != nullptr;
}

void UnacquireKeyboard(Keyboard*) {}

void ReleaseKeyboard(Keyboard* keyboard) {
    delete keyboard;
}

bool ReadKeyboard(Keyboard* keyboard, uint8_t state[256]) {
    if (keyboard == nullptr || keyboard->input == nullptr) return false;
    std::memset(state, 0, 256);
    if (keyboard->input->display != nullptr) {
        ReadX(keyboard->input->display, state);
    } else {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
        ReadSdl(state);
    }
    return true;
}

}  // namespace backend
