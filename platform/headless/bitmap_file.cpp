// Checks a Windows bitmap file: header, size fields, and that every row of pixels is really there.
#include "platform/headless/bitmap_file.h"

#include "platform/headless/little_endian.h"

#include <cstdio>
#include <cstdlib>

namespace headless {

// Works from at most 54 header bytes and the file's length, so no pixel is read for its colour or
// kept. The header's own size field picks one of two layouts, and the fields from either then pass
// the same range checks. The outputs are written only after the last check, so the caller's values
// stay as they were on false.
bool ReadBitmapSize(const char* path, int32_t* width, int32_t* height) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    unsigned char header[54];
    const size_t got = std::fread(header, 1, sizeof header, file);
    long fileSize = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) fileSize = std::ftell(file);
    std::fclose(file);
    if (got < 26 || header[0] != 'B' || header[1] != 'M' || fileSize < 0) return false;

    const uint32_t pixelOffset = U32(header + 10);
    const uint32_t infoSize = U32(header + 14);
    int64_t w = 0;
    int64_t h = 0;
    uint32_t bitsPerPixel = 0;
    if (infoSize == 12) {  // the old core header
        w = U16(header + 18);
        h = U16(header + 20);
        bitsPerPixel = U16(header + 24);
    } else if (infoSize >= 40 && got == sizeof header) {
        w = static_cast<int32_t>(U32(header + 18));
        h = static_cast<int32_t>(U32(header + 22));  // negative: rows stored top-down
        bitsPerPixel = U16(header + 28);
        const uint32_t compression = U32(header + 30);
        if (compression != 0 && compression != 3) return false;  // plain or bit fields only
        if (U16(header + 26) != 1) return false;
    } else {
        return false;
    }
    // Negated in 64 bits, where even the lowest 32-bit height has a positive counterpart.
    if (h < 0) h = -h;
    if (w <= 0 || h <= 0 || w > 32768 || h > 32768) return false;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 &&
        bitsPerPixel != 24 && bitsPerPixel != 32)
        return false;
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, rounded up to 96, so
    // 12 bytes.
    const int64_t rowBytes = ((w * bitsPerPixel + 31) / 32) * 4;
    if (static_cast<int64_t>(pixelOffset) + rowBytes * h > fileSize) return false;  // truncated
    *width = static_cast<int32_t>(w);
    *height = static_cast<int32_t>(h);
    return true;
}

}  // namespace headless
