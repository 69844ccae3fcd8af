// DirectInput 8: the system keyboard in background, non-exclusive mode, read as its 256-byte state, which is
// already indexed by DirectInput scan code; the game's reads take the frame's snapshot of it.
#include <cstring>

#include "platform/players.h"

// Last: dinput.h defines the DIK_ codes as macros, which would rewrite the shared names above.
#include "backends/win32/win32_objects.h"

namespace backend {

Input* CreateInput() {
    IDirectInput8W* input = nullptr;
    if (const HRESULT created =
            DirectInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W,
                               reinterpret_cast<void**>(&input), nullptr);
        FAILED(created)) {
        NoteHresult("DirectInput8Create", created);
        return nullptr;
    }
    return new Input{input};
}

void ReleaseInput(Input* input) {
    if (input == nullptr) return;
    if (input->input != nullptr) input->input->Release();
    delete input;
}

Keyboard* CreateKeyboard(Input* input) {
    if (input == nullptr) return nullptr;
    IDirectInputDevice8W* device = nullptr;
    if (const HRESULT created = input->input->CreateDevice(GUID_SysKeyboard, &device, nullptr);
        FAILED(created)) {
        NoteHresult("IDirectInput8::CreateDevice", created);
        return nullptr;
    }
    return new Keyboard{device};
}

bool SetKeyboardFormat(Keyboard* keyboard) {
    return keyboard != nullptr && SUCCEEDED(keyboard->device->SetDataFormat(&c_dfDIKeyboard));
}

bool SetKeyboardCooperation(Keyboard* keyboard, Window* window) {
    if (keyboard == nullptr || window == nullptr || window->hwnd == nullptr) return false;
    // Background: keys count whichever window has the focus, as the game always read them.
    return SUCCEEDED(
        keyboard->device->SetCooperativeLevel(window->hwnd, DISCL_BACKGROUND | DISCL_NONEXCLUSIVE));
}

bool AcquireKeyboard(Keyboard* keyboard) {
    return keyboard != nullptr && SUCCEEDED(keyboard->device->Acquire());
}

void UnacquireKeyboard(Keyboard* keyboard) {
    if (keyboard != nullptr) keyboard->device->Unacquire();
}

void ReleaseKeyboard(Keyboard* keyboard) {
    if (keyboard == nullptr) return;
    keyboard->device->Release();
    delete keyboard;
}

bool ReadKeyboard(Keyboard* keyboard, uint8_t state[256]) {
    if (keyboard == nullptr) return false;
    HRESULT result = keyboard->device->GetDeviceState(256, state);
    if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) {
        // MENDED(keyboard-reacquired): a keyboard that lost its input (a secure desktop, a switched session)
        // was never acquired again, so the game stayed deaf for the rest of the run; it is acquired again and
        // read once more.
        if (SUCCEEDED(keyboard->device->Acquire())) result = keyboard->device->GetDeviceState(256, state);
    }
    return SUCCEEDED(result);
}

}  // namespace backend
