// The languages the players' texts are translated into, and the choice among them: the player's own
// (language= in the settings), else the first of the system's preferences the game speaks, else English.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace modern {

enum class Language : uint8_t { English, Japanese, German, French, Spanish };
constexpr int32_t kLanguageCount = 5;

// Its code as the catalogs and the settings name it ("ja"), and its name in itself ("日本語").
const char* LanguageCode(Language language);
const char* LanguageName(Language language);

// The language a system's name for one means: "ja", "ja_JP.UTF-8", "de-AT", "fr_CA@euro", "es-419", any
// case; none for another language, "C" or "POSIX".
std::optional<Language> LanguageFromName(std::string_view name);

// The first of the preferences, best first, that the game speaks; English when none.
Language FirstSpoken(std::span<const std::string> preferences);

// The preferences a POSIX system states for messages, as gettext reads them: the locale of messages is the
// first set of LC_ALL, LC_MESSAGES and LANG; LANGUAGE, a list split by colons, comes before it, but only
// when that locale is not "C" (or unset).
std::vector<std::string> PosixLanguagePreferences(const char* language, const char* lcAll,
                                                  const char* lcMessages, const char* lang);
// The same, read from this process's environment.
std::vector<std::string> PosixLanguagePreferencesFromEnvironment();

// The system's preferences for this run, which the mains hand over before anything is said (the
// simulator has none): they choose the language until the player's own choice is known.
void UseSystemLanguages(std::vector<std::string> preferences);
// The player's choice: a language, or none for the system's.
void UsePlayerLanguage(std::optional<Language> choice);
// The language every text is shown in now, and the system's own.
Language CurrentLanguage();
Language SystemLanguage();

}  // namespace modern
