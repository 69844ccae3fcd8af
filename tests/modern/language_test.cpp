// The choice of the language from the system's names, and the lookup in the compiled catalogs.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "modern/catalog_bytes.h"
#include "modern/language.h"
#include "modern/options.h"
#include "modern/settings.h"
#include "modern/translation.h"
#include "platform/dik_codes.h"

namespace modern {
namespace {

TEST(LanguageTest, NamesOfTheSystemsMeanTheirLanguage) {
    struct Case {
        const char* name;
        std::optional<Language> language;
    };
    // Case is ignored, and so is whatever follows the language in the name. The first two letters
    // are not enough, though: "jav" is not Japanese. "C" and "POSIX" give no language rather than
    // English, which leaves the choice to the caller.
    const Case cases[] = {
        {"ja", Language::Japanese},    {"ja_JP.UTF-8", Language::Japanese},
        {"JA-jp", Language::Japanese}, {"de_AT@euro", Language::German},
        {"de-CH", Language::German},   {"fr_CA.ISO-8859-1", Language::French},
        {"es-419", Language::Spanish}, {"en_GB.UTF-8", Language::English},
        {"C", std::nullopt},           {"POSIX", std::nullopt},
        {"C.UTF-8", std::nullopt},     {"", std::nullopt},
        {"pt_BR", std::nullopt},       {"jav", std::nullopt},
        {"e", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromName(c.name), c.language) << c.name;
}

// A null pointer stands for a variable that is not set.
TEST(LanguageTest, PosixPreferencesFollowGettext) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::vector<std::string> preferences;
    };
    // Of the three locale variables the first one set to a non-empty text counts, LC_ALL before
    // LC_MESSAGES before LANG, so the empty LC_ALL in the third row gives way to French. With none
    // set the locale is "C", and LANGUAGE is ignored there as well.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", {"ja_JP.UTF-8"}},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", {"de_DE.UTF-8"}},
        {nullptr, "", "fr_FR.UTF-8", "ja_JP.UTF-8", {"fr_FR.UTF-8"}},
        // LANGUAGE comes first, empty entries skipped; but a "C" locale ignores it, as gettext does.
        {"pt_BR::es", nullptr, nullptr, "de_DE.UTF-8", {"pt_BR", "es", "de_DE.UTF-8"}},
        {"ja", nullptr, nullptr, "C", {}},
        {"ja", "C.UTF-8", nullptr, "de_DE.UTF-8", {}},
        {"ja", nullptr, nullptr, nullptr, {}},
        {nullptr, nullptr, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PosixLanguagePreferences(c.language, c.lcAll, c.lcMessages, c.lang), c.preferences)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(LanguageTest, TheFirstSpokenPreferenceWinsElseEnglish) {
    // The list's order decides: Portuguese is passed over as not spoken, and French is taken
    // before Japanese is looked at.
    EXPECT_EQ(FirstSpoken(std::vector<std::string>{"pt_BR", "fr_FR.UTF-8", "ja"}), Language::French);
    EXPECT_EQ(FirstSpoken(std::vector<std::string>{"pt_BR", "zh_CN"}), Language::English);
    EXPECT_EQ(FirstSpoken(std::vector<std::string>{}), Language::English);
}

// Both choices outlive a call and are shared by the whole program, so the test sets both before it
// reads and clears both at the end, lest a later test see them.
TEST(LanguageTest, ThePlayersChoiceStandsAboveTheSystems) {
    UseSystemLanguages({"de_DE.UTF-8"});
    UsePlayerLanguage(std::nullopt);
    EXPECT_EQ(CurrentLanguage(), Language::German);
    UsePlayerLanguage(Language::Japanese);
    EXPECT_EQ(CurrentLanguage(), Language::Japanese);
    // The player's choice covers the system's without replacing it, so taking the choice back can
    // bring German up again.
    EXPECT_EQ(SystemLanguage(), Language::German);
    UsePlayerLanguage(std::nullopt);
    UseSystemLanguages({});
    EXPECT_EQ(CurrentLanguage(), Language::English);
}

// English is left out because the texts in the code are English already. A new language has to be
// added here, or the catalog tests pass it by.
const Language kTranslated[] = {Language::Japanese, Language::German, Language::French, Language::Spanish};

TEST(CatalogTest, EveryEntryIsFoundByItsContextAndText) {
    for (const Language language : kTranslated) {
        // Without this an empty catalog would pass, as the loop below would have nothing to check.
        ASSERT_GT(CatalogSize(language), 20) << LanguageCode(language);
        for (int32_t i = 0; i < CatalogSize(language); ++i) {
            const CatalogEntry entry = CatalogEntryAt(language, i);
            if (entry.id.empty()) continue;  // the header
            const std::string context(entry.context);
            const std::string id(entry.id);
            // An entry without a context is asked for with a null pointer, not with an empty
            // string.
            const char* found =
                TranslateInto(language, entry.context.empty() ? nullptr : context.c_str(), id.c_str());
            EXPECT_EQ(std::string(found), std::string(entry.translation))
                << LanguageCode(language) << ": " << id;
        }
    }
}

// A lookup that finds nothing gives back the text it was asked for, so a missing translation shows
// as English. German has "on" under "switch" alone; with another context or none it stays "on".
TEST(CatalogTest, ContextsKeepTextsApartAndUnknownTextsStayAsWritten) {
    EXPECT_STREQ(TranslateInto(Language::German, "switch", "on"), "an");
    EXPECT_STREQ(TranslateInto(Language::German, nullptr, "on"), "on");  // no such text without context
    EXPECT_STREQ(TranslateInto(Language::German, "other", "on"), "on");
    EXPECT_STREQ(TranslateInto(Language::Japanese, nullptr, "no such text"), "no such text");
    EXPECT_STREQ(TranslateInto(Language::English, "switch", "on"), "on");
    EXPECT_STREQ(TranslateInto(Language::French, nullptr, ""), "");  // never the catalog's header
    // TrC and Tr take no language and follow the current one, so the player's language is set for
    // them and given back at the end.
    UsePlayerLanguage(Language::Spanish);
    EXPECT_STREQ(TrC("overlay", "PAUSE"), "PAUSA");
    // The marked text carries its context with it, so Tr finds the same entry from one argument.
    EXPECT_STREQ(Tr(MarkC("overlay", "PAUSE")), "PAUSA");
    UsePlayerLanguage(Language::English);
    EXPECT_STREQ(TrC("overlay", "PAUSE"), "PAUSE");
    UsePlayerLanguage(std::nullopt);
}

TEST(CatalogTest, BrokenCatalogBytesHoldNoTranslation) {
    const std::span<const uint8_t> good = CatalogBytes(Language::German);
    // The intact bytes must give a translation first; otherwise the null results below would prove
    // nothing.
    ASSERT_NE(LookUpInCatalog(good, "switch", "on"), nullptr);
    std::vector<uint8_t> bytes(good.begin(), good.end());
    // Cut short, the tables point past the end.
    for (const size_t size : {size_t{0}, size_t{27}, bytes.size() / 2, bytes.size() - 1}) {
        // A gettext catalog opens with seven 32-bit words, 28 bytes, so 27 is one short of a
        // header. The last size loses a single byte at the end, and even that must refuse the
        // whole catalog.
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(LookUpInCatalog(cut, "switch", "on"), nullptr) << size;
    }
    // A wrong magic number, and a count of strings larger than the bytes hold.
    std::vector<uint8_t> wrong = bytes;
    // Flipping every bit changes the byte whatever it was.
    wrong[0] ^= 0xff;
    EXPECT_EQ(LookUpInCatalog(wrong, "switch", "on"), nullptr);
    std::vector<uint8_t> counted = bytes;
    const uint32_t huge = 0x10000000;
    // The count is the third 32-bit word, at byte 8. At 8 bytes an entry, 0x10000000 strings would
    // need a table of 0x80000000 bytes, far more than there are.
    std::memcpy(counted.data() + 8, &huge, 4);
    EXPECT_EQ(LookUpInCatalog(counted, "switch", "on"), nullptr);
}

// Scanned by hand rather than with <regex>, which GCC's optimiser warns about in the sanitizer build.
bool IsWordByte(char c) {
    // Bytes of accented letters in UTF-8 lie outside these ranges, so they count as no part of a
    // word.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

// The printf conversions of a text, in order ("%d", "%s", "%%").
std::vector<std::string> Conversions(std::string_view text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        // Flags, width and precision are stepped over and kept in the result: in "%5.1f" the scan
        // stops at the f and the whole of it is recorded.
        while (j < text.size() && std::string_view("-+ #0123456789.").find(text[j]) != std::string_view::npos)
            ++j;
        if (j < text.size() && (text[j] == '%' || IsLower(text[j]) || (text[j] >= 'A' && text[j] <= 'Z'))) {
            found.emplace_back(text.substr(i, j + 1 - i));
            // Going on after the conversion keeps the second sign of "%%" from starting another
            // one, so "%%d" gives "%%" alone.
            i = j;
        }
    }
    // The order is left as found, because printf takes its arguments by position.
    return found;
}

// The names a translation must keep as they are: the function keys, whose caps read the same on every
// keyboard (Escape's cap is "Échap" on a French one), and the options of the command line.
std::vector<std::string> KeyNames(std::string_view text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool wordBefore = i > 0 && IsWordByte(text[i - 1]);
        if (text[i] == 'F' && !wordBefore) {  // F1 to F99, standing alone
            size_t j = i + 1;
            while (j < text.size() && j < i + 3 && IsDigit(text[j]))
                ++j;
            // A bare F has no digit and is dropped. "F123" is dropped too: the scan stops after
            // two digits, and the third is a word byte.
            if (j > i + 1 && (j == text.size() || !IsWordByte(text[j]))) {
                found.emplace_back(text.substr(i, j - i));
                i = j - 1;
            }
        } else if (text.compare(i, 2, "--") == 0 && i + 2 < text.size() && IsLower(text[i + 2])) {
            size_t j = i + 3;
            // Hyphens belong to the name, so "--replay-file" is one option and not "--replay" with
            // something after it.
            while (j < text.size() && (IsLower(text[j]) || text[j] == '-'))
                ++j;
            if (j >= i + 4) {  // at least two letters after the dashes
                found.emplace_back(text.substr(i, j - i));
                // The loop's own step then lands on the first byte after the name.
                i = j - 1;
            }
        }
    }
    // Sorted, because a translation may name the keys in another order. Repeats stay, so a key
    // named twice has to be named twice in the translation.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(CatalogTest, TranslationsKeepTheFormatsAndTheKeyNames) {
    for (const Language language : kTranslated) {
        for (int32_t i = 0; i < CatalogSize(language); ++i) {
            const CatalogEntry entry = CatalogEntryAt(language, i);
            if (entry.id.empty()) continue;
            EXPECT_EQ(Conversions(entry.translation), Conversions(entry.id))
                << LanguageCode(language) << ": " << entry.id;
            EXPECT_EQ(KeyNames(entry.translation), KeyNames(entry.id))
                << LanguageCode(language) << ": " << entry.id;
        }
    }
}

// The two scanners are tested themselves here, since one that found nothing would let every
// translation pass.
TEST(CatalogTest, TheChecksCatchALostConversionOrKey) {
    EXPECT_NE(Conversions("%d von 10"), Conversions("von 10"));
    EXPECT_NE(Conversions("%s: %d"), Conversions("%d: %s"));
    EXPECT_NE(KeyNames("Esc or F2: back"), KeyNames("Échap : retour"));
    EXPECT_EQ(KeyNames("F1 / F2, --help"), KeyNames("--help, F2 / F1"));
    // "FILE" is no function key, as no digit follows its F, so the option's name alone makes the
    // difference.
    EXPECT_NE(KeyNames("karvun --replay FILE"), KeyNames("karvun --replay-file FILE"));
}

}  // namespace
}  // namespace modern

namespace modern {
namespace {

TEST(LanguageSetting, ReadsACodeOrAutoAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool good;
        std::optional<Language> language;
        const char* written;
    };
    // A refused text and "auto" both leave the language unset; only the list of problems tells
    // them apart. The setting takes a bare code, so "ja_JP" is refused here although the system's
    // names may have that form.
    const Case cases[] = {
        {"ja", true, Language::Japanese, "ja"}, {"DE", true, Language::German, "de"},
        {"auto", true, std::nullopt, "auto"},   {"Auto", true, std::nullopt, "auto"},
        {"pt", false, std::nullopt, "auto"},    {"ja_JP", false, std::nullopt, "auto"},
        {"", false, std::nullopt, "auto"},
    };
    for (const Case& c : cases) {
        std::array<std::optional<std::string>, kSettingCount> texts;
        // The other settings have no text at all, and the good rows show that this is not reported
        // as a problem.
        texts[static_cast<size_t>(SettingKey::Language)] = c.text;
        const LoadedSettings loaded = ParseSettings(texts);
        EXPECT_EQ(loaded.problems.empty(), c.good) << c.text;
        EXPECT_EQ(loaded.settings.language, c.language) << c.text;
        EXPECT_EQ(FormatSetting(loaded.settings, SettingKey::Language), c.written) << c.text;
    }
}

TEST(LanguageSetting, TheOptionsLineGoesRoundTheSystemsAndEachLanguage) {
    OptionsScreen screen;
    screen.selected = OptionLineOf(SettingKey::Language);
    Settings settings;
    std::vector<std::optional<Language>> seen;
    // One step more than there are languages, because following the system is a stop of its own:
    // five languages and that one make six presses, the last of which is back at the start.
    for (int32_t i = 0; i <= kLanguageCount; ++i) {
        EXPECT_EQ(OptionsKey(screen, settings, DIK_RIGHT), OptionsOutcome::Changed);
        seen.push_back(settings.language);
    }
    const std::vector<std::optional<Language>> expected = {Language::English, Language::Japanese,
                                                           Language::German,  Language::French,
                                                           Language::Spanish, std::nullopt};
    EXPECT_EQ(seen, expected);
    // Left from the system's stop goes round the end to the last language, which is shown by its
    // own name.
    EXPECT_EQ(OptionsKey(screen, settings, DIK_LEFT), OptionsOutcome::Changed);
    EXPECT_EQ(settings.language, Language::Spanish);
    EXPECT_EQ(OptionValue(screen, settings, OptionLineOf(SettingKey::Language)), "Español");
}

}  // namespace
}  // namespace modern
