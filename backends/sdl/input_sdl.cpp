// The windowed game's key state, one snapshot per frame, and the gamepads through SDL's game controllers.
#include "backends/sdl/input_sdl.h"

#include <cstring>

namespace backend {

namespace {

constexpr int kMaxPads = 8;

bool g_background = true;
KeyAdditions g_addKeys = nullptr;
RecordedKeys g_replay = nullptr;
int64_t g_replayFrames = 0;
bool g_replayEndSent = false;

bool g_padsStarted = false;
SDL_GameController* g_pads[kMaxPads] = {};

// The snapshot: taken at the first read of a frame; the frame ends at the next message pump.
int64_t g_frame = 0;  // frames ended so far: the number of the frame being read
bool g_taken = false;
bool g_readOk = false;
uint8_t g_keys[256] = {};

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

PadState ReadPad(SDL_GameController* pad) {
    PadState state;
    state.left = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
    state.right = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
    state.down = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
    // With button labels off (StartGamepads), A is the south button on every layout.
    state.south = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
    state.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    state.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    return state;
}

bool TakeSnapshot(Keyboard* keyboard, uint8_t state[256]) {
    if (g_replay != nullptr) {
        // The recording alone: nothing the player presses reaches the game.
        g_replay(g_frame, state);
        return true;
    }
    if (!ReadLiveKeyboard(keyboard, state)) return false;
    if (!g_background && SDL_GetKeyboardFocus() == nullptr) std::memset(state, 0, 256);
    if (g_addKeys == nullptr) return true;
    PadState pads[kMaxPads];
    int32_t count = 0;
    for (SDL_GameController* pad : g_pads)
        if (pad != nullptr) pads[count++] = ReadPad(pad);
    g_addKeys(state, pads, count);
    return true;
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

void SetKeyboardInBackground(bool background) {
    g_background = background;
}

void SetKeyAdditions(KeyAdditions add) {
    g_addKeys = add;
}

void SetReplay(RecordedKeys keysAt, int64_t frames) {
    g_replay = keysAt;
    g_replayFrames = frames;
    g_replayEndSent = false;
}

const uint8_t* FrameKeys() {
    return g_keys;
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

bool ReadFrameKeys(Keyboard* keyboard, uint8_t state[256]) {
    if (!g_taken) {
        g_taken = true;
        uint8_t fresh[256];
        g_readOk = TakeSnapshot(keyboard, fresh);
        if (g_readOk) std::memcpy(g_keys, fresh, sizeof g_keys);
    }
    if (!g_readOk) return false;
    std::memcpy(state, g_keys, sizeof g_keys);
    return true;
}

int PollInputEvent(SDL_Event* event) {
    // The pump runs once per frame, after the frame's last read: the next read starts a new frame.
    if (g_taken) {
        g_taken = false;
        ++g_frame;
    }
    if (g_replay != nullptr && g_frame >= g_replayFrames && !g_replayEndSent) {
        g_replayEndSent = true;
        SDL_zerop(event);
        event->type = SDL_QUIT;
        return 1;
    }
    if (SDL_PollEvent(event) == 0) return 0;
    switch (event->type) {
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(event->cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event->cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event->cbutton.button == SDL_CONTROLLER_BUTTON_START) StartAsPauseKey(*event);
            break;
        case SDL_KEYDOWN:
            // A replay is closed like the window, with Escape in it; no other key does anything.
            if (g_replay != nullptr && event->key.repeat == 0 &&
                event->key.keysym.scancode == SDL_SCANCODE_ESCAPE)
                event->type = SDL_QUIT;
            break;
        default:
            break;
    }
    return 1;
}

}  // namespace backend
