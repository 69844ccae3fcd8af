// Reading and writing each setting as text, with the checks that keep a bad value from reaching the game.
#include "modern/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>

#include "modern/key_bindings.h"
#include "modern/key_names.h"
#include "modern/setting_table.h"
#include "modern/translation.h"

namespace modern {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<bool> ParseSwitch(std::string_view text) {
    const std::string word = Lower(text);
    if (word == "on" || word == "true" || word == "yes" || word == "1") return true;
    if (word == "off" || word == "false" || word == "no" || word == "0") return false;
    return std::nullopt;
}

std::optional<int32_t> ParseWhole(std::string_view text, int32_t lowest, int32_t highest) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '-' || error != std::errc{} || next != end) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

std::string Range(int32_t lowest, int32_t highest) {
    // TRANSLATORS: why a setting's value is refused: it must be a number from %d to %d.
    return Formatted(Tr("not a whole number from %d to %d"), lowest, highest);
}

bool Contains(const uint8_t* begin, const uint8_t* end, uint8_t code) {
    for (const uint8_t* p = begin; p != end; ++p) {
        if (*p == code) return true;
    }
    return false;
}

std::string Quoted(std::string_view name) {
    std::string quoted(1, '"');
    quoted.append(name).push_back('"');
    return quoted;
}

// The keys of game key `key`, by name, separated by spaces or commas; "-Name" takes its own key off it, and
// its own key named plainly keeps it. What one list alone can tell is checked here; CheckKeyTable then checks
// the lists together.
std::optional<ExtraKeys> ParseKeys(std::string_view text, size_t key, std::string& why) {
    const uint8_t own = kGameKeyCodes[key];
    ExtraKeys keys;
    bool ownNamed = false;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == ',' || text[at] == '\t') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\t')
            ++end;
        std::string_view name = text.substr(at, end - at);
        at = end;
        const bool takenOff = name.front() == '-';
        if (takenOff) name.remove_prefix(1);
        const std::optional<uint8_t> code = KeyCodeFromName(name);
        const std::string quoted = Quoted(name);
        if (!code) {
            // TRANSLATORS: why an extra key of settings.ini is refused; %s is the key's name as written.
            why = Formatted(Tr("\"%s\" is not a key name"), std::string(name).c_str());
            return std::nullopt;
        }
        if (takenOff || *code == own) {
            if (*code != own) {
                // TRANSLATORS: a "-Name" of settings.ini that is not the game key's own key; the first %s is
                // the name as written, the second the game key's (Left).
                why = Formatted(Tr("-\"%s\": only %s, this game key's own key, can be taken off"),
                                std::string(name).c_str(), kGameKeyNames[key]);
                return std::nullopt;
            }
            (takenOff ? keys.ownKeyOff : ownNamed) = true;
            continue;
        }
        if (const BindRefusal refused = KeyAloneRefusal(*code); refused != BindRefusal::None) {
            why = RefusalWords(refused, quoted, kGameKeyNames[key], "");
            return std::nullopt;
        }
        if (Contains(keys.codes.data(), keys.codes.data() + keys.count, *code)) continue;
        if (keys.count == kMaxExtraKeys) {
            why = Formatted(Tr("more than %d keys"), static_cast<int>(kMaxExtraKeys));
            return std::nullopt;
        }
        keys.codes[keys.count++] = *code;
    }
    if (ownNamed && keys.ownKeyOff) {
        // TRANSLATORS: a game key's own key both taken off ("-Left") and named in its list; %s is its name.
        why = Formatted(Tr("%s is both taken off and kept"), kGameKeyNames[key]);
        return std::nullopt;
    }
    return keys;
}

// The key lists as a whole, in the file's order: a key stands for one game key only (another game key's own
// key among them, unless that game key's list takes it off), and every game key keeps a key. A list that
// breaks either is a bad value: its game key keeps its default.
void CheckKeyTable(const std::array<std::optional<std::string>, kSettingCount>& texts,
                   LoadedSettings& loaded) {
    ExtraKeyTable& table = loaded.settings.extraKeys;
    constexpr size_t kFirst = static_cast<size_t>(SettingKey::ExtraKeysSpace);
    // The game key each key stands for so far (-1: none), and whether as that game key's own key.
    int32_t holder[256];
    bool asOwn[256] = {};
    std::fill(std::begin(holder), std::end(holder), -1);
    for (size_t key = 0; key < kGameKeyCount; ++key) {
        if (table[key].ownKeyOff) continue;
        holder[kGameKeyCodes[key]] = static_cast<int32_t>(key);
        asOwn[kGameKeyCodes[key]] = true;
    }
    for (size_t key = 0; key < kGameKeyCount; ++key) {
        if (loaded.source[kFirst + key] != SettingSource::Read) continue;
        std::string why;
        for (uint8_t i = 0; i < table[key].count && why.empty(); ++i) {
            const uint8_t code = table[key].codes[i];
            if (holder[code] < 0) continue;
            const char* other = kGameKeyNames[holder[code]];
            why = asOwn[code]
                      // TRANSLATORS: a key of settings.ini that another game key has as its own; the first %s
                      // is the key's name, the others that game key's (Right), as "-Right" takes it off.
                      ? Formatted(Tr("\"%s\" is the own key of %s (-%s in its list takes it off)"),
                                  KeyNameFromCode(code), other, other)
                      // TRANSLATORS: a key of settings.ini that an earlier list gave to another game key.
                      : Formatted(Tr("\"%s\" is already a key of %s"), KeyNameFromCode(code), other);
        }
        if (why.empty() && table[key].ownKeyOff && table[key].count == 0)
            // TRANSLATORS: a list of settings.ini that takes its game key's own key off and gives no other.
            why = Formatted(Tr("leaves %s without a key"), kGameKeyNames[key]);
        if (!why.empty()) {
            table[key] = ExtraKeys{};
            loaded.source[kFirst + key] = SettingSource::Bad;
            loaded.problems.push_back({static_cast<SettingKey>(kFirst + key), *texts[kFirst + key], why});
            continue;
        }
        for (uint8_t i = 0; i < table[key].count; ++i)
            holder[table[key].codes[i]] = static_cast<int32_t>(key);
    }
    if (IsPlayableTable(table)) return;
    // A game key given back its own key that another list took: the keys as the game has them.
    for (size_t key = 0; key < kGameKeyCount; ++key) {
        if (table[key] == ExtraKeys{}) continue;
        table[key] = ExtraKeys{};
        loaded.source[kFirst + key] = SettingSource::Bad;
        loaded.problems.push_back({static_cast<SettingKey>(kFirst + key), texts[kFirst + key].value_or(""),
                                   // TRANSLATORS: the extra key lists of settings.ini, read together.
                                   Tr("the key lists together give a key to two game keys")});
    }
}

std::string FormatKeys(const ExtraKeys& keys, size_t key) {
    std::string out;
    if (keys.ownKeyOff) out = std::string("-") + kGameKeyNames[key];
    for (uint8_t i = 0; i < keys.count; ++i) {
        const char* name = KeyNameFromCode(keys.codes[i]);
        if (name == nullptr) continue;
        if (!out.empty()) out += ' ';
        out += name;
    }
    return out;
}

// Reads one setting into settings; false with why when the text is bad.
bool ParseOne(SettingKey key, std::string_view text, Settings& settings, std::string& why) {
    const SettingRow& row = RowOf(key);
    switch (row.kind) {
        case SettingKind::Switch: {
            const std::optional<bool> value = ParseSwitch(text);
            if (!value) {
                // TRANSLATORS: why a switch of settings.ini is refused; keep on and off as the file spells
                // them.
                why = Tr("not on or off");
                return false;
            }
            row.onOff(settings) = *value;
            return true;
        }
        case SettingKind::Whole: {
            const std::optional<int32_t> value = ParseWhole(text, row.lowest, row.highest);
            if (!value) {
                why = Range(row.lowest, row.highest);
                return false;
            }
            row.whole(settings) = *value;
            return true;
        }
        case SettingKind::Keys: {
            const std::optional<ExtraKeys> keys = ParseKeys(text, static_cast<size_t>(row.gameKey), why);
            if (keys) row.keys(settings) = *keys;
            return keys.has_value();
        }
        case SettingKind::Language: {
            const std::string word = Lower(text);
            if (word == kSystemsLanguage) {
                row.language(settings).reset();
                return true;
            }
            for (int32_t i = 0; i < kLanguageCount; ++i) {
                if (word == LanguageCode(static_cast<Language>(i))) {
                    row.language(settings) = static_cast<Language>(i);
                    return true;
                }
            }
            // The codes alone: the words all told, without the system's word in front.
            const std::string codes =
                LanguageWords("", ", ").substr(std::string_view(kSystemsLanguage).size());
            // TRANSLATORS: why language= is refused: not auto (the first %s) nor one of the codes (en,
            // ja...).
            why = Formatted(Tr("not %s or one of %s"), kSystemsLanguage, codes.c_str());
            return false;
        }
    }
    return false;
}

}  // namespace

std::string LanguageWords(std::string_view afterSystems, std::string_view between) {
    std::string words = std::string(kSystemsLanguage) + std::string(afterSystems);
    for (int32_t i = 0; i < kLanguageCount; ++i) {
        if (i > 0) words += between;
        words += LanguageCode(static_cast<Language>(i));
    }
    return words;
}

const char* SettingName(SettingKey key) {
    return RowOf(key).name;
}

std::string FormatSetting(const Settings& settings, SettingKey key) {
    const SettingRow& row = RowOf(key);
    Settings& readable = const_cast<Settings&>(settings);  // the accessors only read here
    switch (row.kind) {
        case SettingKind::Switch:
            return row.onOff(readable) ? "on" : "off";
        case SettingKind::Whole:
            return std::to_string(row.whole(readable));
        case SettingKind::Keys:
            return FormatKeys(row.keys(readable), static_cast<size_t>(row.gameKey));
        case SettingKind::Language: {
            const std::optional<Language>& language = row.language(readable);
            return language ? LanguageCode(*language) : kSystemsLanguage;
        }
    }
    return {};
}

LoadedSettings ParseSettings(const std::array<std::optional<std::string>, kSettingCount>& texts) {
    LoadedSettings loaded;
    for (size_t i = 0; i < kSettingCount; ++i) {
        const auto key = static_cast<SettingKey>(i);
        if (!texts[i]) {
            loaded.source[i] = SettingSource::Missing;
            continue;
        }
        std::string why;
        if (texts[i]->size() > kMaxSettingText) {
            // A value cut to fit would be misread (a volume of 600 zeros and a 7 read as 0).
            loaded.source[i] = SettingSource::Bad;
            loaded.problems.push_back(
                {key, texts[i]->substr(0, 32) + "...",
                 Formatted(Tr("longer than %d bytes"), static_cast<int>(kMaxSettingText))});
        } else if (ParseOne(key, *texts[i], loaded.settings, why)) {
            loaded.source[i] = SettingSource::Read;
        } else {
            loaded.source[i] = SettingSource::Bad;
            loaded.problems.push_back({key, *texts[i], why});
        }
    }
    CheckKeyTable(texts, loaded);
    // The file holds, for each value read, that value, however it is spelt ("ON", "A,J"); a bad one as it is.
    for (size_t i = 0; i < kSettingCount; ++i) {
        if (loaded.source[i] == SettingSource::Read)
            loaded.held[i] = FormatSetting(loaded.settings, static_cast<SettingKey>(i));
        else
            loaded.held[i] = texts[i];
    }
    return loaded;
}

std::vector<SettingKey> SettingsToWrite(const LoadedSettings& file, const Settings& now, bool windowSizeToo) {
    std::vector<SettingKey> keys;
    for (size_t i = 0; i < kSettingCount; ++i) {
        const auto key = static_cast<SettingKey>(i);
        if (!windowSizeToo && (key == SettingKey::WindowWidth || key == SettingKey::WindowHeight)) continue;
        if (file.held[i] != FormatSetting(now, key)) keys.push_back(key);
    }
    return keys;
}

}  // namespace modern
