// The player's keys by scan code, and what each does.
#include "modern/player_keys.h"

#include <array>
#include <cstddef>

#include "platform/dik_codes.h"

namespace modern {

namespace {

struct PlayerKey {
    uint8_t code;
    PlayerAction action;
    bool repeats;  // held down, it acts again at each auto-repeat
};

constexpr std::array<PlayerKey, 11> kPlayerKeys = {{
    {DIK_P, PlayerAction::Pause, false},
    {DIK_PAUSE, PlayerAction::Pause, false},
    {DIK_M, PlayerAction::Mute, false},
    {DIK_MINUS, PlayerAction::Quieter, true},
    {DIK_SUBTRACT, PlayerAction::Quieter, true},
    {DIK_EQUALS, PlayerAction::Louder, true},
    {DIK_ADD, PlayerAction::Louder, true},
    {DIK_F11, PlayerAction::Fullscreen, false},
    {DIK_F1, PlayerAction::Help, false},
    {DIK_F2, PlayerAction::Options, false},
    // Enter is fullscreen only with Alt held, and stays free to be bound without it.
    {DIK_RETURN, PlayerAction::Fullscreen, false},
}};

}  // namespace

PlayerAction ActionOfKey(uint8_t code, bool altHeld, bool otherHeld, bool repeat) {
    // Fullscreen whatever else is held: F11, or Enter with Alt.
    const bool enter = code == DIK_RETURN || code == DIK_NUMPADENTER;
    if (enter) return altHeld && !repeat ? PlayerAction::Fullscreen : PlayerAction::None;
    if (code == DIK_F11) return repeat ? PlayerAction::None : PlayerAction::Fullscreen;
    // With Ctrl, Alt or the logo key held, the other keys belong to someone else.
    if (otherHeld || altHeld) return PlayerAction::None;
    for (const PlayerKey& key : kPlayerKeys) {
        if (key.code != code) continue;
        return repeat && !key.repeats ? PlayerAction::None : key.action;
    }
    return PlayerAction::None;
}

bool IsChordKey(uint8_t code) {
    return code == DIK_LCONTROL || code == DIK_RCONTROL || code == DIK_LMENU || code == DIK_RMENU ||
           code == DIK_LWIN || code == DIK_RWIN;
}

bool IsPlayerKey(uint8_t code) {
    if (code == DIK_RETURN) return false;
    for (const PlayerKey& key : kPlayerKeys)
        if (key.code == code) return true;
    return false;
}

}  // namespace modern
