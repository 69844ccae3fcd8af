// The gamepads through SDL's game controllers, and the message pump's end of each frame.
#include "backends/sdl/input_sdl.h"

#include "platform/players.h"

namespace backend {

namespace {

constexpr int kMaxPads = 8;

bool g_padsStarted = false;
SDL_GameController* g_pads[kMaxPads] = {};

void OpenPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) return;
    for (SDL_GameController*& slot : g_pads) {
        if (slot == pad) {
            SDL_GameControllerClose(pad);  // already open: SDL counted this open, one close is enough
            return;
        }
        if (slot == nullptr) {
            slot = pad;
            return;
        }
    }
    SDL_GameControllerClose(pad);  // more pads than anyone plays with
}

void ClosePad(SDL_JoystickID instance) {
    for (SDL_GameController*& slot : g_pads) {
        if (slot == nullptr) continue;
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) != instance) continue;
        SDL_GameControllerClose(slot);
        slot = nullptr;
    }
}

// A pad's Start stands for the Pause key, as its other buttons stand for the game's keys: whatever pauses on
// the Pause key pauses on Start, and resumes on it.
void StartAsPauseKey(SDL_Event& event) {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    const Uint32 timestamp = event.cbutton.timestamp;
    SDL_zero(event);
    event.type = SDL_KEYDOWN;
    event.key.timestamp = timestamp;
    event.key.windowID = focus != nullptr ? SDL_GetWindowID(focus) : 0;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_PAUSE;
    event.key.keysym.sym = SDLK_PAUSE;
}

}  // namespace

int32_t ReadPads(PadState* pads, int32_t max) {
    int32_t count = 0;
    for (SDL_GameController* pad : g_pads)
        if (pad != nullptr && count < max) pads[count++] = PadFromController(pad);
    return count;
}

void StartGamepads() {
    if (g_padsStarted) return;
    // Like the keyboard, the pads count whichever window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The south button by its place, whatever letter a pad prints on it.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // No pad support is no error: the keyboard is the game's own input. Pads already plugged in arrive as
    // SDL_CONTROLLERDEVICEADDED events, like those plugged in later.
    g_padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void StopGamepads() {
    if (!g_padsStarted) return;
    for (SDL_GameController*& pad : g_pads) {
        if (pad != nullptr) SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_padsStarted = false;
}

int PollInputEvent(SDL_Event* event) {
    if (SDL_PollEvent(event) == 0) return 0;
    switch (event->type) {
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(event->cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event->cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event->cbutton.button == kSdlPadButtons[static_cast<size_t>(PadButton::Start)])
                StartAsPauseKey(*event);
            break;
        default:
            break;
    }
    return 1;
}

}  // namespace backend
