// A language's compiled catalog, as the build wrote it into the program (modern/CMakeLists.txt).
#include "modern/catalog_bytes.h"

#include <cstddef>

namespace modern {

// Hands out a view of a language's catalog bytes where they lie in the program: nothing is copied
// or allocated, so the span stays valid for the whole run.
extern const unsigned char kCatalog_ja[], kCatalog_de[], kCatalog_fr[], kCatalog_es[];
// The arrays are declared without a bound, so sizeof cannot give their length here; each one's
// size comes as its own symbol.
extern const size_t kCatalog_ja_size, kCatalog_de_size, kCatalog_fr_size, kCatalog_es_size;

std::span<const uint8_t> CatalogBytes(Language language) {
    switch (language) {
        case Language::Japanese:
            return {kCatalog_ja, kCatalog_ja_size};
        case Language::German:
            return {kCatalog_de, kCatalog_de_size};
        case Language::French:
            return {kCatalog_fr, kCatalog_fr_size};
        case Language::Spanish:
            return {kCatalog_es, kCatalog_es_size};
        case Language::English:
            break;
    }
    return {};
}

}  // namespace modern
