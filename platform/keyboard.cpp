// The keyboard, polled, and the key-hold counters by DirectInput scan code.
#include "platform/keyboard.h"

#include <limits>

#include "platform/player_hooks.h"
#include "platform/window.h"

backend::Input* g_pDI = nullptr;
backend::Keyboard* g_pKeyboard = nullptr;

namespace {
int32_t g_keyCounts[256] = {};
}

void CountKeys(const uint8_t state[256], int32_t counters[256]) {
    for (int32_t code = 0; code < 256; ++code) {
        // Branch-free, so the loop runs as vector code; a count stops at the top of its range.
        const bool down = (state[code] & 0x80) != 0;
        const int32_t count = counters[code];
        counters[code] = down ? count + (count != std::numeric_limits<int32_t>::max() ? 1 : 0) : 0;
    }
    // Caps Lock, Kana and Kanji lock down on some keyboards; they always read as up.
    counters[DIK_CAPITAL] = 0;
    counters[DIK_KANA] = 0;
    counters[DIK_KANJI] = 0;
}

void InitInput() {
    g_pDI = backend::CreateInput();
    if (g_pDI == nullptr) FatalError("DirectInput8Create");
    g_pKeyboard = backend::CreateKeyboard(g_pDI);
    if (g_pKeyboard == nullptr) FatalError("g_pDI->CreateDevice");
    if (!backend::SetKeyboardFormat(g_pKeyboard)) FatalError("g_pKeyboard->SetDataFormat");
    if (!backend::SetKeyboardCooperation(g_pKeyboard, g_hWnd)) FatalError("g_pKeyboard->SetCooperativeLevel");
    if (!backend::AcquireKeyboard(g_pKeyboard)) FatalError("g_pKeyboard->Acquire");
    for (int32_t& count : g_keyCounts)
        count = 0;
}

void UpdateKeys() {
    if (g_pKeyboard == nullptr) return;
    uint8_t state[256];
    // A failed read leaves the counters as they were, and nothing else is tried.
    const auto read = PlayerHooksInUse().readKeys;
    if (!(read != nullptr ? read(g_pKeyboard, state) : backend::ReadKeyboard(g_pKeyboard, state))) return;
    CountKeys(state, g_keyCounts);
}

int32_t KeyCount(uint8_t code) {
    return g_keyCounts[code];
}

void ReleaseInput() {
    if (g_pDI == nullptr) return;
    if (g_pKeyboard != nullptr) {
        backend::UnacquireKeyboard(g_pKeyboard);
        backend::ReleaseKeyboard(g_pKeyboard);
        g_pKeyboard = nullptr;
    }
    backend::ReleaseInput(g_pDI);
    g_pDI = nullptr;
}

void ResetKeyCountsForTest() {
    for (int32_t& count : g_keyCounts)
        count = 0;
}
