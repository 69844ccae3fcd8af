// The compiled catalogs as the build writes them into the program (cmake/embed_catalogs.cmake).
#pragma once

#include <cstddef>
#include <cstdint>

namespace modern {

struct CatalogBlob {
    const char* code;  // the language's code, "ja"
    const unsigned char* bytes;
    size_t size;
};

extern const CatalogBlob kCatalogBlobs[];
extern const int32_t kCatalogBlobCount;

}  // namespace modern
