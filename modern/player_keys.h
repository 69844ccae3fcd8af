// The keys the game's window keeps for the player (pause, sound, fullscreen, help, options), by DirectInput
// scan code: one table that both the window's key handling and the settings' check of extra keys use, so
// that the key that mutes is the key that cannot be bound, on any keyboard layout.
#pragma once

#include <cstdint>

namespace modern {

enum class PlayerAction : uint8_t { None, Pause, Mute, Quieter, Louder, Fullscreen, Help, Options };

// What a key pressed in the game's window does. altHeld: an Alt key is down (Alt+Enter is fullscreen);
// otherHeld: Ctrl, or the logo key, is down, and the key belongs to someone else. repeat: the key's
// auto-repeat, which steps the volume but toggles nothing.
PlayerAction ActionOfKey(uint8_t code, bool altHeld, bool otherHeld, bool repeat);

// True for a key the window keeps for itself, which cannot stand for a game key.
bool IsPlayerKey(uint8_t code);

// Ctrl, Alt and the logo keys: held, they make the other keys another program's (Alt+Tab, Ctrl+C), so they
// stand for no game key.
bool IsChordKey(uint8_t code);

}  // namespace modern
