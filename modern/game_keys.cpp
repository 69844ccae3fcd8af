// The game's five keys, the extra keys that stand for them, and the gamepad's presses as keys.
#include "modern/game_keys.h"

namespace {
constexpr uint8_t kDown = 0x80;
}

bool ExtraKeys::Add(GameKey key, uint8_t code) {
    if (code == 0 || key < 0 || key >= kGameKeyCount) return false;
    for (uint8_t& slot : codes[key]) {
        if (slot == code) return true;
        if (slot == 0) {
            slot = code;
            return true;
        }
    }
    return false;
}

void ApplyExtraKeys(const ExtraKeys& extra, uint8_t state[256]) {
    // Read every extra key before setting any game key, so that a game key named as another's extra key
    // stands for the key the player pressed, never for a key it was itself made to stand for.
    bool down[kGameKeyCount] = {};
    for (int32_t key = 0; key < kGameKeyCount; ++key)
        for (uint8_t code : extra.codes[key])
            if (code != 0 && (state[code] & kDown) != 0) down[key] = true;
    for (int32_t key = 0; key < kGameKeyCount; ++key)
        if (down[key]) state[kGameKeyCodes[key]] = kDown;
}

void MergePad(const PadState& pad, uint8_t state[256]) {
    if (pad.left || pad.stickX <= -kStickThreshold) state[DIK_LEFT] = kDown;
    if (pad.right || pad.stickX >= kStickThreshold) state[DIK_RIGHT] = kDown;
    if (pad.down || pad.stickY >= kStickThreshold) state[DIK_DOWN] = kDown;
    if (pad.south) state[DIK_SPACE] = kDown;
}
