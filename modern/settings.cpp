// Reading and writing each setting as text, with the checks that keep a bad value from reaching the game.
#include "modern/settings.h"

#include <cctype>
#include <charconv>

#include "modern/key_names.h"
#include "modern/player_keys.h"
#include "modern/setting_table.h"
#include "modern/translation.h"

namespace modern {

namespace {

// Keys the game never reads: their state is a lock's, not a key's.
constexpr uint8_t kNeverReadCodes[] = {DIK_CAPITAL, DIK_KANA, DIK_KANJI};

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

// A list of key names for key, separated by spaces or commas; table holds the keys the earlier lists took.
std::optional<ExtraKeys> ParseKeys(std::string_view text, const ExtraKeyTable& table, GameKey key,
                                   std::string& why) {
    ExtraKeys keys;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == ',' || text[at] == '\t') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\t')
            ++end;
        const std::string_view name = text.substr(at, end - at);
        at = end;
        const std::optional<uint8_t> code = KeyCodeFromName(name);
        const std::string named(name);
        if (!code) {
            // TRANSLATORS: why an extra key of settings.ini is refused; %s is the key's name as written.
            why = Formatted(Tr("\"%s\" is not a key name"), named.c_str());
            return std::nullopt;
        }
        if (const std::string refused = ExtraKeyRefusal(table, key, *code); !refused.empty()) {
            // TRANSLATORS: why an extra key of settings.ini is refused: the key's name as written, then why
            // ("one of the game's own keys").
            why = Formatted(Tr("\"%s\" is %s"), named.c_str(), refused.c_str());
            return std::nullopt;
        }
        if (Contains(keys.codes.data(), keys.codes.data() + keys.count, *code)) continue;
        if (keys.count == kMaxExtraKeys) {
            why = Formatted(Tr("more than %d keys"), static_cast<int>(kMaxExtraKeys));
            return std::nullopt;
        }
        keys.codes[keys.count++] = *code;
    }
    return keys;
}

std::string FormatKeys(const ExtraKeys& keys) {
    std::string out;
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
            const std::optional<ExtraKeys> keys = ParseKeys(text, settings.extraKeys, row.gameKey, why);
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
            return FormatKeys(row.keys(readable));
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
    // The file holds, for each value read, that value, however it is spelt ("ON", "A,J"); a bad one as it is.
    for (size_t i = 0; i < kSettingCount; ++i) {
        if (loaded.source[i] == SettingSource::Read)
            loaded.held[i] = FormatSetting(loaded.settings, static_cast<SettingKey>(i));
        else
            loaded.held[i] = texts[i];
    }
    return loaded;
}

std::string ExtraKeyRefusal(const ExtraKeyTable& table, GameKey key, uint8_t code) {
    // TRANSLATORS: why a key cannot be bound, on the options and after "... is" in the settings' problems.
    if (code == 0 || KeyNameFromCode(code) == nullptr) return Tr("a key without a name");
    if (Contains(kGameKeyCodes.data(), kGameKeyCodes.data() + kGameKeyCount, code))
        return Tr("one of the game's own keys");
    if (IsPlayerKey(code)) return Tr("kept for pause, help, sound or fullscreen");
    if (Contains(std::begin(kNeverReadCodes), std::end(kNeverReadCodes), code))
        return Tr("never read by the game");
    for (size_t other = 0; other < kGameKeyCount; ++other) {
        if (other == static_cast<size_t>(key)) continue;
        const ExtraKeys& keys = table[other];
        if (Contains(keys.codes.data(), keys.codes.data() + keys.count, code))
            // TRANSLATORS: %s is a game key's name (Space, Escape, Left, Right, Down).
            return Formatted(Tr("already an extra key of %s"), kGameKeyNames[other]);
    }
    return {};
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
