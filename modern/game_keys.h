// The game's five keys, and what a player's extra keys and gamepads add to the 256-byte key state.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"
#include "platform/pad_state.h"

// The keys the game reads, in the order the settings list them.
enum GameKey : int32_t { kEscapeKey, kSpaceKey, kLeftKey, kRightKey, kDownKey, kGameKeyCount };
inline constexpr uint8_t kGameKeyCodes[kGameKeyCount] = {DIK_ESCAPE, DIK_SPACE, DIK_LEFT, DIK_RIGHT,
                                                         DIK_DOWN};

// Keys that count as one of the game's keys as well as its own (A beside Left, say), by scan code.
struct ExtraKeys {
    static constexpr int32_t kPerKey = 8;
    uint8_t codes[kGameKeyCount][kPerKey] = {};  // 0: unused
    // False when that game key already has kPerKey extra keys (or code is 0).
    bool Add(GameKey key, uint8_t code);
};

// Every game key whose extra key is down is down too.
void ApplyExtraKeys(const ExtraKeys& extra, uint8_t state[256]);

// How far the stick must lean before it counts as a d-pad press: half its travel, past any worn pad's drift.
inline constexpr int16_t kStickThreshold = 16384;

// The pad's presses, as the keys they stand for: the d-pad and the stick give Left, Right and Down, the south
// button Space. Nothing on a pad stands for Escape, so no pad quits the game by accident.
void MergePad(const PadState& pad, uint8_t state[256]);
