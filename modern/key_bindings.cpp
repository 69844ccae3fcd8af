// The keys of each game key: binding, taking off, swapping, and the reasons a key is refused.
#include "modern/key_bindings.h"

#include "modern/key_names.h"
#include "modern/player_keys.h"
#include "platform/dik_codes.h"

namespace modern {

namespace {

size_t At(GameKey key) {
    return static_cast<size_t>(key);
}

bool OwnKeyOn(const ExtraKeyTable& table, size_t key) {
    return !table[key].ownKeyOff;
}

int32_t IndexOf(const ExtraKeys& keys, uint8_t code) {
    for (uint8_t i = 0; i < keys.count; ++i)
        if (keys.codes[i] == code) return i;
    return -1;
}

void DropExtra(ExtraKeys& keys, int32_t index) {
    for (int32_t i = index; i + 1 < keys.count; ++i)
        keys.codes[static_cast<size_t>(i)] = keys.codes[static_cast<size_t>(i) + 1];
    keys.codes[--keys.count] = 0;
}

// code becomes a key of key, in place of whatever stood at place (an extra key's index), or added last.
void PutKey(ExtraKeyTable& table, size_t key, uint8_t code, int32_t place) {
    ExtraKeys& keys = table[key];
    if (code == kGameKeyCodes[key]) {
        keys.ownKeyOff = false;
        if (place >= 0) DropExtra(keys, place);
        return;
    }
    if (place >= 0) {
        keys.codes[static_cast<size_t>(place)] = code;
    } else {
        keys.codes[keys.count++] = code;
    }
}

}  // namespace

BoundKeys KeysOf(const ExtraKeyTable& table, GameKey key) {
    BoundKeys bound;
    const ExtraKeys& keys = table[At(key)];
    if (!keys.ownKeyOff) bound.codes[static_cast<size_t>(bound.count++)] = kGameKeyCodes[At(key)];
    for (uint8_t i = 0; i < keys.count; ++i)
        bound.codes[static_cast<size_t>(bound.count++)] = keys.codes[i];
    return bound;
}

std::optional<GameKey> OwnerOf(const ExtraKeyTable& table, uint8_t code) {
    for (size_t key = 0; key < kGameKeyCount; ++key) {
        if (kGameKeyCodes[key] == code && OwnKeyOn(table, key)) return static_cast<GameKey>(key);
        if (IndexOf(table[key], code) >= 0) return static_cast<GameKey>(key);
    }
    return std::nullopt;
}

BindRefusal WhyNotBound(const ExtraKeyTable& table, GameKey key, uint8_t code) {
    if (code == 0 || KeyNameFromCode(code) == nullptr) return BindRefusal::NoName;
    if (IsChordKey(code)) return BindRefusal::ChordKey;
    if (IsPlayerKey(code)) return BindRefusal::PlayersKey;
    if (code == DIK_CAPITAL || code == DIK_KANA || code == DIK_KANJI) return BindRefusal::NeverRead;
    if (const std::optional<GameKey> owner = OwnerOf(table, code))
        return *owner == key ? BindRefusal::AlreadyHere : BindRefusal::TakenByOther;
    if (code != kGameKeyCodes[At(key)] && table[At(key)].count == kMaxExtraKeys) return BindRefusal::Full;
    return BindRefusal::None;
}

bool BindKey(ExtraKeyTable& table, GameKey key, uint8_t code) {
    if (WhyNotBound(table, key, code) != BindRefusal::None) return false;
    PutKey(table, At(key), code, -1);
    return true;
}

bool UnbindKey(ExtraKeyTable& table, GameKey key, uint8_t code) {
    if (KeysOf(table, key).count < 2) return false;
    ExtraKeys& keys = table[At(key)];
    if (code == kGameKeyCodes[At(key)] && !keys.ownKeyOff) {
        keys.ownKeyOff = true;
        return true;
    }
    const int32_t index = IndexOf(keys, code);
    if (index < 0) return false;
    DropExtra(keys, index);
    return true;
}

bool SwapKeys(ExtraKeyTable& table, GameKey key, uint8_t mine, uint8_t code) {
    const std::optional<GameKey> owner = OwnerOf(table, code);
    if (!owner || *owner == key || OwnerOf(table, mine) != key) return false;
    const size_t other = At(*owner);
    const size_t here = At(key);
    // Each key leaves its place (an own key is switched off, an extra key's index is kept for the other).
    const int32_t codePlace = IndexOf(table[other], code);
    const int32_t minePlace = IndexOf(table[here], mine);
    // An own key given up makes room for an extra key only where there is room left.
    if (codePlace < 0 && mine != kGameKeyCodes[other] && table[other].count == kMaxExtraKeys) return false;
    if (minePlace < 0 && code != kGameKeyCodes[here] && table[here].count == kMaxExtraKeys) return false;
    if (codePlace < 0) table[other].ownKeyOff = true;
    if (minePlace < 0) table[here].ownKeyOff = true;
    PutKey(table, here, code, minePlace);
    PutKey(table, other, mine, codePlace);
    return true;
}

bool IsPlayableTable(const ExtraKeyTable& table) {
    bool seen[256] = {};
    for (size_t key = 0; key < kGameKeyCount; ++key) {
        const BoundKeys bound = KeysOf(table, static_cast<GameKey>(key));
        if (bound.count == 0) return false;
        for (int32_t i = 0; i < bound.count; ++i) {
            bool& once = seen[bound.codes[static_cast<size_t>(i)]];
            if (once) return false;
            once = true;
        }
    }
    return true;
}

}  // namespace modern
