// Which keys stand for each game key: its own key (unless the player took it off) and keys of the player's,
// several for a game key and each key for one game key only; binding, taking off and swapping them as the
// options screen does, and why a key cannot be bound. With nothing changed, each game key is its own key
// alone, as the game was designed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modern/game_keys.h"

namespace modern {

// The keys of a game key in the order they are shown: its own key first while it has it, then the player's.
constexpr int32_t kMaxBoundKeys = static_cast<int32_t>(kMaxExtraKeys) + 1;
struct BoundKeys {
    std::array<uint8_t, kMaxBoundKeys> codes{};
    int32_t count = 0;
};
BoundKeys KeysOf(const ExtraKeyTable& table, GameKey key);

// The game key that code stands for, or none.
std::optional<GameKey> OwnerOf(const ExtraKeyTable& table, uint8_t code);

enum class BindRefusal : uint8_t {
    None,
    NoName,        // a key the settings file has no name for
    ChordKey,      // Ctrl, Alt or a logo key: they go with other keys
    PlayersKey,    // pause, help, options, the volume, fullscreen
    NeverRead,     // a lock key, whose state is not a key's
    TakenByOther,  // another game key has it: OwnerOf names it
    AlreadyHere,   // the game key has it already
    Full,          // the game key has as many keys as it can hold
};
// What the key alone tells: no name, a chord key, a player's key, a lock key (None: any of the rest).
BindRefusal KeyAloneRefusal(uint8_t code);
// Why code cannot be bound to key as the table stands (None: it can).
BindRefusal WhyNotBound(const ExtraKeyTable& table, GameKey key, uint8_t code);

// Why a key is not bound, in one wording for the options screen and the settings file's problems, in the
// language shown: key is the key's name, owner the game key that has it (or the one it was meant for), mine
// the chosen key that a swap would give away.
std::string RefusalWords(BindRefusal why, std::string_view key, std::string_view owner,
                         std::string_view mine);
// The note when a game key's last key would be taken off.
std::string LastKeyWords(std::string_view owner);

// Binds code to key when WhyNotBound allows it: the game key's own key comes back, another is added last.
bool BindKey(ExtraKeyTable& table, GameKey key, uint8_t code);
// Takes code off key; false when key does not have it or it is key's last key (a game key keeps one).
bool UnbindKey(ExtraKeyTable& table, GameKey key, uint8_t code);
// code, a key of another game key, goes to key in the place of key's key mine, and mine to that game key in
// code's place; both keep as many keys as they had.
bool SwapKeys(ExtraKeyTable& table, GameKey key, uint8_t mine, uint8_t code);

// Every game key has at least one key, and every key stands for one game key at most.
bool IsPlayableTable(const ExtraKeyTable& table);

}  // namespace modern
