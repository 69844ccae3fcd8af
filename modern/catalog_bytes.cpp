// A language's compiled catalog, found by its code among those the build wrote in.
#include "modern/catalog_bytes.h"

#include <cstring>

#include "modern/catalog_blobs.h"

namespace modern {

std::span<const uint8_t> CatalogBytes(Language language) {
    for (int32_t i = 0; i < kCatalogBlobCount; ++i) {
        if (std::strcmp(kCatalogBlobs[i].code, LanguageCode(language)) == 0)
            return {kCatalogBlobs[i].bytes, kCatalogBlobs[i].size};
    }
    return {};
}

}  // namespace modern
