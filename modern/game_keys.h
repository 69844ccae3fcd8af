// The game's five keys, the extra keys that stand for them, and what gamepads add to the 256-byte key state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/dik_codes.h"
#include "platform/pad_state.h"

namespace modern {

// The game's five keys, in the order of their settings ("extra_keys_space" first).
enum class GameKey : uint8_t { Space, Escape, Left, Right, Down };
constexpr size_t kGameKeyCount = 5;
constexpr std::array<uint8_t, kGameKeyCount> kGameKeyCodes = {DIK_SPACE, DIK_ESCAPE, DIK_LEFT, DIK_RIGHT,
                                                              DIK_DOWN};
constexpr const char* kGameKeyNames[kGameKeyCount] = {"Space", "Escape", "Left", "Right", "Down"};

constexpr uint8_t GameKeyCode(GameKey key) {
    return kGameKeyCodes[static_cast<size_t>(key)];
}

// More keyboard keys that count as one game key (A beside Left, say), by scan code, and whether the player
// took the game key's own key off it (then the other keys alone stand for it; modern/key_bindings.h keeps it
// at least one).
constexpr size_t kMaxExtraKeys = 8;
struct ExtraKeys {
    std::array<uint8_t, kMaxExtraKeys> codes{};
    uint8_t count = 0;
    bool ownKeyOff = false;
    bool operator==(const ExtraKeys&) const = default;
};
// The extra keys of every game key, by GameKey.
using ExtraKeyTable = std::array<ExtraKeys, kGameKeyCount>;

// False when that game key already has kMaxExtraKeys extra keys (or code is 0); a key already there is
// kept once.
bool AddExtraKey(ExtraKeyTable& table, GameKey key, uint8_t code);

// Every game key whose extra key is down is down too; a game key whose own key was taken off is down only
// when one of its extra keys is (its own key may stand for another game key then).
void ApplyExtraKeys(const ExtraKeyTable& table, uint8_t state[256]);

// How far the stick must lean before it counts as a d-pad press: half its travel, past any worn pad's drift.
inline constexpr int16_t kStickThreshold = 16384;

// The pad's presses, as the keys they stand for: the d-pad and the stick give Left, Right and Down, the south
// button Space. Nothing on a pad stands for Escape, so no pad quits the game by accident.
void MergePad(const PadState& pad, uint8_t state[256]);

}  // namespace modern
