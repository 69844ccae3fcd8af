// XInput's four pads, read through the functions of whichever XInput DLL the system has.
#include "backends/win32/pads_win32.h"

#include "backends/win32/win32_objects.h"
#include "backends/win32/xinput_pad.h"
#include "platform/players.h"

#include <xinput.h>

namespace backend {

namespace {

using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

constexpr DWORD kPads = 4;  // XInput's own number of pads
// A pad not plugged in is asked again only this often: asking for an absent pad is slow on some systems.
constexpr ULONGLONG kAbsentRetryMs = 1000;

// Says the search for a DLL was made, not that it succeeded: after a failed search g_getState
// stays null and no later call searches again.
bool g_loaded = false;
GetStateFunction g_getState = nullptr;
ULONGLONG g_absentSince[kPads] = {};
bool g_absent[kPads] = {};
// Whether Start was down on each pad at the previous PadStartPressed call.
bool g_startDown[kPads] = {};

GetStateFunction GetState() {
    if (!g_loaded) {
        g_loaded = true;
        for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
            HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            if (module == nullptr) continue;
            // A DLL that has the function stays loaded, since g_getState points into it; one
            // without it is freed and the next name tried.
            g_getState = reinterpret_cast<GetStateFunction>(
                reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
            if (g_getState != nullptr) break;
            FreeLibrary(module);
        }
    }
    return g_getState;
}

bool ReadPad(DWORD index, XINPUT_STATE& state) {
    GetStateFunction getState = GetState();
    if (getState == nullptr) return false;
    const ULONGLONG now = GetTickCount64();
    // A pad found absent at tick 5000 is reported absent without a call until 5999, and asked
    // again from 6000.
    if (g_absent[index] && now - g_absentSince[index] < kAbsentRetryMs) return false;
    if (getState(index, &state) != ERROR_SUCCESS) {
        g_absent[index] = true;
        g_absentSince[index] = now;
        return false;
    }
    g_absent[index] = false;
    return true;
}

}  // namespace

// Packs the connected pads together: with only pads 0 and 2 plugged in, they land in pads[0] and
// pads[1] and the result is 2.
int32_t ReadPads(PadState* pads, int32_t max) {
    int32_t count = 0;
    for (DWORD i = 0; i < kPads && count < max; ++i) {
        XINPUT_STATE state{};
        if (!ReadPad(i, state)) continue;
        const XINPUT_GAMEPAD& pad = state.Gamepad;
        pads[count++] = win32::PadFromXInput(pad.wButtons, pad.sThumbLX, pad.sThumbLY);
    }
    return count;
}

bool PadStartPressed() {
    bool pressed = false;
    for (DWORD i = 0; i < kPads; ++i) {
        XINPUT_STATE state{};
        const bool down = ReadPad(i, state) && win32::PadFromXInput(state.Gamepad.wButtons, 0, 0).start;
        // No early exit here, because each pad's g_startDown must be brought up to date on every
        // call. An absent pad counts as Start up.
        if (down && !g_startDown[i]) pressed = true;
        g_startDown[i] = down;
    }
    return pressed;
}

}  // namespace backend
