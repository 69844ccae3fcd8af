// Reading and writing each setting as text, with the checks that keep a bad value from reaching the game.
#include "modern/settings.h"

#include <cctype>
#include <charconv>

#include "modern/key_names.h"
#include "modern/player_keys.h"
#include "modern/translation.h"

namespace modern {

namespace {

constexpr const char* kNames[kSettingCount] = {
    "fullscreen",
    "window_width",
    "window_height",
    "integer_scaling",
    "volume",
    "mute",
    "background_keyboard",
    "extra_keys_space",
    "extra_keys_escape",
    "extra_keys_left",
    "extra_keys_right",
    "extra_keys_down",
    "sound",
    "pause_on_focus_loss",
    "assist_landing_preview",
    "assist_marked_disc",
    "assist_next_label",
    "assist_game_over",
    "assist_pace_caption",
    "more_sounds",
    "escape_asks_first",
    "assist_every_tap",
    "assist_drop_stops",
    "assist_pace_readout",
    "assist_game_numbers",
    "language",
};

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

// A list of key names, separated by spaces or commas; taken holds the keys the earlier lists took.
std::optional<ExtraKeys> ParseKeys(std::string_view text, const std::array<ExtraKeys, kGameKeyCount>& taken,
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
        if (Contains(kGameKeyCodes.data(), kGameKeyCodes.data() + kGameKeyCount, *code)) {
            why = Formatted(Tr("\"%s\" is one of the game's own keys"), named.c_str());
            return std::nullopt;
        }
        if (IsPlayerKey(*code)) {
            why = Formatted(Tr("\"%s\" is kept for pause, help, sound or fullscreen"), named.c_str());
            return std::nullopt;
        }
        if (Contains(std::begin(kNeverReadCodes), std::end(kNeverReadCodes), *code)) {
            why = Formatted(Tr("\"%s\" is never read by the game"), named.c_str());
            return std::nullopt;
        }
        for (size_t other = 0; other < kGameKeyCount; ++other) {
            const ExtraKeys& earlier = taken[other];
            if (Contains(earlier.codes.data(), earlier.codes.data() + earlier.count, *code)) {
                // TRANSLATORS: the second %s is a game key's name (Space, Escape, Left, Right, Down).
                why = Formatted(Tr("\"%s\" is already an extra key of %s"), named.c_str(),
                                kGameKeyNames[other]);
                return std::nullopt;
            }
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
    const auto setSwitch = [&](bool& field) {
        const std::optional<bool> value = ParseSwitch(text);
        // TRANSLATORS: why a switch of settings.ini is refused; keep on and off as the file spells them.
        if (!value) why = Tr("not on or off");
        if (value) field = *value;
        return value.has_value();
    };
    const auto setWhole = [&](int32_t& field, int32_t lowest, int32_t highest) {
        const std::optional<int32_t> value = ParseWhole(text, lowest, highest);
        if (!value) why = Range(lowest, highest);
        if (value) field = *value;
        return value.has_value();
    };
    switch (key) {
        case SettingKey::Fullscreen:
            return setSwitch(settings.window.fullscreen);
        case SettingKey::WindowWidth:
            return setWhole(settings.window.width, kMinWindowWidth, kMaxWindowSide);
        case SettingKey::WindowHeight:
            return setWhole(settings.window.height, kMinWindowHeight, kMaxWindowSide);
        case SettingKey::IntegerScaling:
            return setSwitch(settings.window.integerScaling);
        case SettingKey::Volume:
            return setWhole(settings.volume.level, 0, kMaxVolume);
        case SettingKey::Mute:
            return setSwitch(settings.volume.muted);
        case SettingKey::BackgroundKeyboard:
            return setSwitch(settings.backgroundKeyboard);
        case SettingKey::ExtraKeysSpace:
        case SettingKey::ExtraKeysEscape:
        case SettingKey::ExtraKeysLeft:
        case SettingKey::ExtraKeysRight:
        case SettingKey::ExtraKeysDown: {
            const auto gameKey = static_cast<size_t>(key) - static_cast<size_t>(SettingKey::ExtraKeysSpace);
            const std::optional<ExtraKeys> keys = ParseKeys(text, settings.extraKeys, why);
            if (keys) settings.extraKeys[gameKey] = *keys;
            return keys.has_value();
        }
        case SettingKey::Sound:
            return setSwitch(settings.sound);
        case SettingKey::PauseOnFocusLoss:
            return setSwitch(settings.pauseOnFocusLoss);
        case SettingKey::AssistLandingPreview:
            return setSwitch(settings.assists.landingPreview);
        case SettingKey::AssistMarkedDisc:
            return setSwitch(settings.assists.markedDisc);
        case SettingKey::AssistNextLabel:
            return setSwitch(settings.assists.nextLabel);
        case SettingKey::AssistGameOver:
            return setSwitch(settings.assists.gameOverCaption);
        case SettingKey::AssistPaceCaption:
            return setSwitch(settings.assists.paceCaption);
        case SettingKey::MoreSounds:
            return setSwitch(settings.moreSounds);
        case SettingKey::EscapeAsksFirst:
            return setSwitch(settings.escapeAsksFirst);
        case SettingKey::AssistEveryTap:
            return setSwitch(settings.everyTap);
        case SettingKey::AssistDropStops:
            return setSwitch(settings.dropStops);
        case SettingKey::AssistPaceReadout:
            return setSwitch(settings.assists.paceReadout);
        case SettingKey::AssistGameNumbers:
            return setSwitch(settings.assists.gameNumbers);
        case SettingKey::Language: {
            if (Lower(text) == "auto") {
                settings.language.reset();
                return true;
            }
            for (int32_t i = 0; i < kLanguageCount; ++i) {
                if (Lower(text) == LanguageCode(static_cast<Language>(i))) {
                    settings.language = static_cast<Language>(i);
                    return true;
                }
            }
            // TRANSLATORS: keep auto and the languages' codes as the file spells them.
            why = Tr("not auto or one of en, ja, de, fr, es");
            return false;
        }
    }
    return false;
}

}  // namespace

const char* SettingName(SettingKey key) {
    return kNames[static_cast<size_t>(key)];
}

std::string FormatSetting(const Settings& settings, SettingKey key) {
    const auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
    switch (key) {
        case SettingKey::Fullscreen:
            return onOff(settings.window.fullscreen);
        case SettingKey::WindowWidth:
            return std::to_string(settings.window.width);
        case SettingKey::WindowHeight:
            return std::to_string(settings.window.height);
        case SettingKey::IntegerScaling:
            return onOff(settings.window.integerScaling);
        case SettingKey::Volume:
            return std::to_string(settings.volume.level);
        case SettingKey::Mute:
            return onOff(settings.volume.muted);
        case SettingKey::BackgroundKeyboard:
            return onOff(settings.backgroundKeyboard);
        case SettingKey::ExtraKeysSpace:
        case SettingKey::ExtraKeysEscape:
        case SettingKey::ExtraKeysLeft:
        case SettingKey::ExtraKeysRight:
        case SettingKey::ExtraKeysDown:
            return FormatKeys(settings.extraKeys[static_cast<size_t>(key) -
                                                 static_cast<size_t>(SettingKey::ExtraKeysSpace)]);
        case SettingKey::Sound:
            return onOff(settings.sound);
        case SettingKey::PauseOnFocusLoss:
            return onOff(settings.pauseOnFocusLoss);
        case SettingKey::AssistLandingPreview:
            return onOff(settings.assists.landingPreview);
        case SettingKey::AssistMarkedDisc:
            return onOff(settings.assists.markedDisc);
        case SettingKey::AssistNextLabel:
            return onOff(settings.assists.nextLabel);
        case SettingKey::AssistGameOver:
            return onOff(settings.assists.gameOverCaption);
        case SettingKey::AssistPaceCaption:
            return onOff(settings.assists.paceCaption);
        case SettingKey::MoreSounds:
            return onOff(settings.moreSounds);
        case SettingKey::EscapeAsksFirst:
            return onOff(settings.escapeAsksFirst);
        case SettingKey::AssistEveryTap:
            return onOff(settings.everyTap);
        case SettingKey::AssistDropStops:
            return onOff(settings.dropStops);
        case SettingKey::AssistPaceReadout:
            return onOff(settings.assists.paceReadout);
        case SettingKey::AssistGameNumbers:
            return onOff(settings.assists.gameNumbers);
        case SettingKey::Language:
            return settings.language ? LanguageCode(*settings.language) : "auto";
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

const char* ExtraKeyRefusal(const ExtraKeyTable& table, GameKey key, uint8_t code) {
    // The reasons are shown translated, with Tr.
    if (code == 0 || KeyNameFromCode(code) == nullptr) return TrNoop("a key without a name");
    if (Contains(kGameKeyCodes.data(), kGameKeyCodes.data() + kGameKeyCount, code))
        return TrNoop("one of the game's own keys");
    if (IsPlayerKey(code)) return TrNoop("kept for pause, help, sound or fullscreen");
    if (Contains(std::begin(kNeverReadCodes), std::end(kNeverReadCodes), code))
        return TrNoop("never read by the game");
    for (size_t other = 0; other < kGameKeyCount; ++other) {
        if (other == static_cast<size_t>(key)) continue;
        const ExtraKeys& keys = table[other];
        if (Contains(keys.codes.data(), keys.codes.data() + keys.count, code))
            return TrNoop("a key of another game key");
    }
    return nullptr;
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
