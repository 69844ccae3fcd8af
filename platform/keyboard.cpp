// The keyboard, polled, and the key-hold counters by DirectInput scan code.
#include "platform/keyboard.h"

#include <bit>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "platform/player_hooks.h"
#include "platform/window.h"

backend::Input* g_pDI = nullptr;
backend::Keyboard* g_pKeyboard = nullptr;

namespace {
int32_t g_keyCounts[256] = {};
// Bit c of word c / 64: g_keyCounts[c] is not 0. A poll then visits only the keys that are down or were
// counting, not all 256 (most frames hold a key or two).
uint64_t g_counting[4] = {};

constexpr uint64_t kDownBits = 0x8080808080808080u;  // the "down" bit of eight state bytes

// The "down" bits of eight state bytes, as the eight low bits of one number: each byte's top bit is moved to
// bit 0 of its byte, and one multiplication gathers those into the top byte (no two products meet).
uint64_t DownBitsOfEight(const uint8_t* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return (((word & kDownBits) >> 7) * 0x0102040810204080u) >> 56;
}

// CountKeys's rule for the keys of one poll, visiting only the codes that are down or were counting; the
// counters and g_counting then hold exactly what CountKeys would leave.
void CountKeysSparse(const uint8_t state[256]) {
    for (int32_t word = 0; word < 4; ++word) {
        uint64_t down = 0;  // in a register: the eight groups of 64 codes
        for (int32_t group = 0; group < 8; ++group)
            down |= DownBitsOfEight(state + word * 64 + group * 8) << (group * 8);
        for (uint64_t visit = down | g_counting[word]; visit != 0; visit &= visit - 1) {
            const int32_t bit = std::countr_zero(visit);
            int32_t& count = g_keyCounts[word * 64 + bit];
            const bool held = ((down >> bit) & 1) != 0;
            count = held ? count + (count != std::numeric_limits<int32_t>::max() ? 1 : 0) : 0;
        }
        g_counting[word] = down;  // a key up is 0 now, and a key down counts at least 1
    }
    for (const uint8_t code : {DIK_CAPITAL, DIK_KANA, DIK_KANJI}) {
        g_keyCounts[code] = 0;
        g_counting[code / 64] &= ~(uint64_t{1} << (code % 64));
    }
}

void ClearKeyCounts() {
    for (int32_t& count : g_keyCounts)
        count = 0;
    for (uint64_t& word : g_counting)
        word = 0;
}

}  // namespace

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
    ClearKeyCounts();
}

void UpdateKeys() {
    if (g_pKeyboard == nullptr) return;
    uint8_t state[256];
    // A failed read leaves the counters as they were, and nothing else is tried.
    const auto read = PlayerHooksInUse().readKeys;
    if (!(read != nullptr ? read(g_pKeyboard, state) : backend::ReadKeyboard(g_pKeyboard, state))) return;
    CountKeysSparse(state);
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
    ClearKeyCounts();
}
