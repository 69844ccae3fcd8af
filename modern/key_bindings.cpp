// The keys of each game key: binding, taking off, swapping, and the reasons a key is refused.
#include "modern/key_bindings.h"

#include <iterator>

#include <initializer_list>
#include <utility>

#include "modern/key_names.h"
#include "modern/player_keys.h"
#include "modern/translation.h"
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

// text with each {name} replaced: a translation may put the names in another order.
std::string Filled(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> names) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (const auto& [name, value] : names) {
            if (text.substr(at, name.size()) != name) continue;
            out += value;
            at += name.size();
            replaced = true;
            break;
        }
        if (!replaced) out += text[at++];
    }
    return out;
}

// Each refusal's words, by BindRefusal (None has none).
constexpr Message kRefusals[] = {
    {nullptr, nullptr},
    // TRANSLATORS: a key pressed to bind that the game has no name for (a media key, say).
    Mark("That key has no name in the game: it cannot be bound"),
    // TRANSLATORS: {key} is a key's name (LeftCtrl); keep {key} as it is, it is replaced.
    Mark("{key} is not bound: Ctrl, Alt and the logo keys go with other keys"),
    // TRANSLATORS: {key} is a key's name (F1); keep {key} as it is, it is replaced.
    Mark("{key} is kept for pause, help, sound or fullscreen"),
    // TRANSLATORS: {key} is a lock key's name (CapsLock); keep {key} as it is, it is replaced.
    Mark("{key} is never read by the game"),
    // TRANSLATORS: {key} is the key pressed (A), {owner} the game key that has it (Right), {mine} the chosen
    // key of this line (Left), which the swap gives to {owner}; keep the names in braces.
    Mark("{key} is a key of {owner}: press {key} again to swap it with {mine}"),
    // TRANSLATORS: {key} is a key's name, {owner} a game key's (Left); keep the names in braces.
    Mark("{key} is already a key of {owner}"),
    // TRANSLATORS: {owner} is a game key's name (Left); keep {owner} as it is, it is replaced.
    Mark("{owner} has as many keys as it can hold: take one off first"),
};
static_assert(std::size(kRefusals) == static_cast<size_t>(BindRefusal::Full) + 1, "words for each refusal");

}  // namespace

std::string RefusalWords(BindRefusal why, std::string_view key, std::string_view owner,
                         std::string_view mine) {
    if (why == BindRefusal::None) return {};
    return Filled(Tr(kRefusals[static_cast<size_t>(why)]),
                  {{"{key}", key}, {"{owner}", owner}, {"{mine}", mine}});
}

std::string LastKeyWords(std::string_view owner) {
    // TRANSLATORS: {owner} is a game key's name (Left); keep {owner} as it is, it is replaced.
    return Filled(Tr("{owner} keeps at least one key: bind another first"), {{"{owner}", owner}});
}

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

BindRefusal KeyAloneRefusal(uint8_t code) {
    if (code == 0 || KeyNameFromCode(code) == nullptr) return BindRefusal::NoName;
    if (IsChordKey(code)) return BindRefusal::ChordKey;
    if (IsPlayerKey(code)) return BindRefusal::PlayersKey;
    if (code == DIK_CAPITAL || code == DIK_KANA || code == DIK_KANJI) return BindRefusal::NeverRead;
    return BindRefusal::None;
}

BindRefusal WhyNotBound(const ExtraKeyTable& table, GameKey key, uint8_t code) {
    if (const BindRefusal alone = KeyAloneRefusal(code); alone != BindRefusal::None) return alone;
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
