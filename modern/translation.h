// Every text a player reads goes through these markers, which xgettext finds (po/update.sh names them):
//
//     Tr("Volume")                        the text in the language shown now
//     TrC("switch", "on")                 with a context, for a short text whose sense the words leave open
//     Mark("Eight columns...")            marked where it is written (a table), translated where it is shown:
//     MarkC("title", "PAUSE")             Tr(message)
//     TrNoop("one of the game's own keys")  the same for a plain const char*, translated with Tr(text)
//
// A comment starting "TRANSLATORS:" just above a marker goes to the translators with the text. A text with
// a printf format keeps its conversions in the translation (the catalogs' test checks it). The translations
// are the catalogs of po/, compiled into the game; a text a catalog lacks is shown as written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "modern/language.h"

namespace modern {

// A marked text and its context (null for none), translated when it is shown.
struct Message {
    const char* context;
    const char* id;
};

constexpr Message Mark(const char* id) {
    return {nullptr, id};
}
constexpr Message MarkC(const char* context, const char* id) {
    return {context, id};
}

// A plain text marked where it is written (a table of const char*), translated with Tr where it is shown.
constexpr const char* TrNoop(const char* id) {
    return id;
}

// The translation into the language shown now, or the text itself.
const char* Tr(const char* id);
const char* TrC(const char* context, const char* id);
const char* Tr(const Message& message);

// A translated printf format filled in, however long: Formatted(Tr("unknown option '%s'"), name).
std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The translation into a given language.
const char* TranslateInto(Language language, const char* context, const char* id);

// The translation of context\4id in a compiled catalog's bytes, or null: what Tr looks up, for the tests.
// Bytes that are no catalog, or whose tables point outside them, hold no translation.
const char* LookUpInCatalog(std::span<const uint8_t> bytes, const char* context, const char* id);

// One entry of a language's catalog: the context (empty for none), the text and its translation. For the
// tests and the tools that look at every translation.
struct CatalogEntry {
    std::string_view context;
    std::string_view id;
    std::string_view translation;
};
// The entries of a language's catalog, in the catalog's order; none for English, the texts' own language.
int32_t CatalogSize(Language language);
CatalogEntry CatalogEntryAt(Language language, int32_t index);

}  // namespace modern
