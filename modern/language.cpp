// The languages and the choice among them.
#include "modern/language.h"

#include <cctype>
#include <cstdlib>

namespace modern {

namespace {

// Settles the language of the texts from two stored values: one derived from the system's
// preferences, and the player's choice, which wins while it is set. Locale names are cut down to
// their language part and matched against a table, and the first preference that matches becomes
// the system's language. The table is indexed by the Language value, so its rows must stay in the
// enum's order.
struct LanguageEntry {
    const char* code;
    const char* name;
};

// The codes must be two small letters: IsCode lowers only the name it is given, not the code.
constexpr LanguageEntry kLanguages[kLanguageCount] = {
    {"en", "English"}, {"ja", "日本語"}, {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"},
};

Language g_system = Language::English;
std::optional<Language> g_player;

// A name's language part against a code of two small letters, in either case.
bool IsCode(std::string_view primary, const char* code) {
    return primary.size() == 2 && std::tolower(static_cast<unsigned char>(primary[0])) == code[0] &&
           std::tolower(static_cast<unsigned char>(primary[1])) == code[1];
}

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

const char* LanguageCode(Language language) {
    return kLanguages[static_cast<size_t>(language)].code;
}

const char* LanguageName(Language language) {
    return kLanguages[static_cast<size_t>(language)].name;
}

// "fr_CA@euro" is cut at the underscore to "fr"; "english" has no separator, stays whole and fails
// the two-letter test.
std::optional<Language> LanguageFromName(std::string_view name) {
    // The language is the part before the territory, the codeset and the modifier.
    const size_t end = name.find_first_of("_-.@");
    const std::string_view primary = name.substr(0, end);
    for (int32_t i = 0; i < kLanguageCount; ++i) {
        if (IsCode(primary, kLanguages[i].code)) return static_cast<Language>(i);
    }
    return std::nullopt;
}

// The order of the preferences decides, not the table's: "it", "fr_CA", "de" gives French.
Language FirstSpoken(std::span<const std::string> preferences) {
    for (const std::string& name : preferences) {
        if (const std::optional<Language> language = LanguageFromName(name)) return *language;
    }
    return Language::English;
}

std::vector<std::string> PosixLanguagePreferences(const char* language, const char* lcAll,
                                                  const char* lcMessages, const char* lang) {
    // A variable set to an empty string counts as unset, so the next one is tried.
    const char* locale = IsSet(lcAll) ? lcAll : (IsSet(lcMessages) ? lcMessages : lang);
    std::vector<std::string> preferences;
    if (!IsSet(locale)) return preferences;
    const std::string_view named = locale;
    if (named == "C" || named == "POSIX" || named.starts_with("C.") || named.starts_with("POSIX.")) return {};
    if (IsSet(language)) {
        std::string_view list = language;
        while (!list.empty()) {
            const size_t colon = list.find(':');
            // Empty entries are skipped: ":de::fr" gives "de" and "fr".
            if (colon != 0) preferences.emplace_back(list.substr(0, colon));
            // Must leave before the line below: npos + 1 wraps to 0, which would remove nothing
            // and loop forever.
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    // The locale itself comes last, as the fallback when no entry of LANGUAGE is spoken.
    preferences.emplace_back(locale);
    return preferences;
}

std::vector<std::string> PosixLanguagePreferencesFromEnvironment() {
    return PosixLanguagePreferences(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                    std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

void UseSystemLanguages(std::vector<std::string> preferences) {
    g_system = FirstSpoken(preferences);
}

void UsePlayerLanguage(std::optional<Language> choice) {
    g_player = choice;
}

Language CurrentLanguage() {
    // Worked out at each call, so clearing the player's choice brings the system's language back
    // at once.
    return g_player.value_or(g_system);
}

Language SystemLanguage() {
    return g_system;
}

}  // namespace modern
