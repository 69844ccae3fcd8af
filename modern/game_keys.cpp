// The game's five keys, the extra keys that stand for them, and the gamepad's presses as keys.
#include "modern/game_keys.h"

namespace modern {

namespace {
constexpr uint8_t kDown = 0x80;
}

bool AddExtraKey(ExtraKeyTable& table, GameKey key, uint8_t code) {
    const auto index = static_cast<size_t>(key);
    if (code == 0 || index >= kGameKeyCount) return false;
    ExtraKeys& keys = table[index];
    for (uint8_t i = 0; i < keys.count; ++i)
        if (keys.codes[i] == code) return true;
    if (keys.count == kMaxExtraKeys) return false;
    keys.codes[keys.count++] = code;
    return true;
}

void ApplyExtraKeys(const ExtraKeyTable& table, uint8_t state[256]) {
    // Read every extra key before setting any game key, so that a game key named as another's extra key
    // stands for the key the player pressed, never for a key it was itself made to stand for.
    bool down[kGameKeyCount] = {};
    for (size_t key = 0; key < kGameKeyCount; ++key) {
        down[key] = !table[key].ownKeyOff && (state[kGameKeyCodes[key]] & kDown) != 0;
        for (uint8_t i = 0; i < table[key].count; ++i)
            if ((state[table[key].codes[i]] & kDown) != 0) down[key] = true;
    }
    // A game key bound as it always was keeps its byte untouched.
    for (size_t key = 0; key < kGameKeyCount; ++key)
        if (down[key] || table[key].ownKeyOff) state[kGameKeyCodes[key]] = down[key] ? kDown : 0;
}

void MergePad(const PadState& pad, uint8_t state[256]) {
    if (pad.left || pad.stickX <= -kStickThreshold) state[DIK_LEFT] = kDown;
    if (pad.right || pad.stickX >= kStickThreshold) state[DIK_RIGHT] = kDown;
    if (pad.down || pad.stickY >= kStickThreshold) state[DIK_DOWN] = kDown;
    if (pad.south) state[DIK_SPACE] = kDown;
}

}  // namespace modern
