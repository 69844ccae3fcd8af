// The bitmap verdict: the header is read once and the size decided before any pixel is looked at; only a
// bitmap of the wanted size is then checked for its palette and every row of its pixels.
#include <cstdio>
#include <vector>

#include "platform/asset_check.h"
#include "platform/little_endian.h"
#include "platform/regular_file.h"

namespace {

using little_endian::S32;
using little_endian::U16;
using little_endian::U32;

constexpr uint32_t kPlain = 0;      // BI_RGB
constexpr uint32_t kBitFields = 3;  // BI_BITFIELDS
constexpr size_t kFileHeader = 14;

// The info header sizes both back ends read: the old core header, the first info header, its versions 2
// and 3 (masks inside), 4 and 5. 64, the OS/2 variant, places its fields elsewhere.
bool KnownInfoSize(uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The bit-field layouts every loader maps to a pixel format: 5-5-5 and 5-6-5, and 8-8-8 with or without
// alpha.
bool KnownMasks(uint32_t bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    if (bits == 16)
        return alpha == 0 && blue == 0x001F &&
               ((red == 0x7C00 && green == 0x03E0) || (red == 0xF800 && green == 0x07E0));
    return red == 0x00FF0000 && green == 0x0000FF00 && blue == 0x000000FF &&
           (alpha == 0 || alpha == 0xFF000000);
}

long SizeOf(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

// Every index of a bitmap whose palette is shorter than its pixels can address must lie inside it.
bool IndicesInPalette(std::FILE* file, long pixelOffset, int64_t rowBytes, int64_t rows, int64_t width,
                      uint32_t bits, uint32_t entries) {
    if (std::fseek(file, pixelOffset, SEEK_SET) != 0) return false;
    std::vector<unsigned char> row(static_cast<size_t>(rowBytes));
    const uint32_t perByte = 8 / bits;
    for (int64_t y = 0; y < rows; ++y) {
        if (std::fread(row.data(), 1, row.size(), file) != row.size()) return false;
        for (int64_t x = 0; x < width; ++x) {
            const unsigned char byte = row[static_cast<size_t>(x / perByte)];
            const uint32_t shift = 8 - bits * (1 + static_cast<uint32_t>(x % perByte));
            if (((byte >> shift) & ((1u << bits) - 1)) >= entries) return false;
        }
    }
    return true;
}

BitmapVerdict Check(std::FILE* file, int32_t side, int32_t* width, int32_t* height) {
    unsigned char header[kFileHeader + 124];
    const size_t got = std::fread(header, 1, sizeof header, file);
    if (got < kFileHeader + 4 || header[0] != 'B' || header[1] != 'M') return BitmapVerdict::NotFound;
    const uint32_t pixelOffset = U32(header + 10);
    const uint32_t infoSize = U32(header + 14);
    if (!KnownInfoSize(infoSize) || got < kFileHeader + infoSize) return BitmapVerdict::NotFound;

    const bool core = infoSize == 12;
    int64_t w = 0;
    int64_t h = 0;
    uint32_t planes = 0;
    uint32_t bits = 0;
    uint32_t compression = kPlain;
    uint32_t used = 0;
    if (core) {
        w = U16(header + 18);
        h = U16(header + 20);
        planes = U16(header + 22);
        bits = U16(header + 24);
    } else {
        w = S32(header + 18);
        h = S32(header + 22);  // negative: rows stored top-down
        planes = U16(header + 26);
        bits = U16(header + 28);
        compression = U32(header + 30);
        used = U32(header + 46);
    }
    if (h < 0) h = -h;
    if (planes != 1 || w <= 0 || h <= 0 || h > INT32_MAX) return BitmapVerdict::NotFound;
    const bool bitsKnown =
        bits == 1 || bits == 4 || bits == 8 || bits == 24 || (!core && (bits == 16 || bits == 32));
    if (!bitsKnown) return BitmapVerdict::NotFound;

    size_t masksAfterHeader = 0;  // the first info header keeps its bit fields just after itself
    if (compression == kBitFields) {
        const size_t masksAt = kFileHeader + 40;
        if ((bits != 16 && bits != 32) || got < masksAt + 12) return BitmapVerdict::NotFound;
        const uint32_t alpha = infoSize >= 56 ? U32(header + masksAt + 12) : 0;
        if (!KnownMasks(bits, U32(header + masksAt), U32(header + masksAt + 4), U32(header + masksAt + 8),
                        alpha))
            return BitmapVerdict::NotFound;
        if (infoSize == 40) masksAfterHeader = 12;
    } else if (compression != kPlain) {
        return BitmapVerdict::NotFound;  // run-length or embedded images: not what the game's atlases are
    }

    *width = static_cast<int32_t>(w);
    *height = static_cast<int32_t>(h);
    // Decided from the header alone: an absurd size is never allocated, whatever the file holds after it.
    if (w != side || h != side) return BitmapVerdict::WrongSize;

    uint32_t entries = 0;
    if (bits <= 8) {
        entries = used == 0 ? 1u << bits : used;
        if (entries > 1u << bits) return BitmapVerdict::NotFound;
    }
    const int64_t paletteEnd =
        static_cast<int64_t>(kFileHeader + infoSize + masksAfterHeader) + int64_t{entries} * (core ? 3 : 4);
    const int64_t rowBytes = (w * bits + 31) / 32 * 4;
    const long fileSize = SizeOf(file);
    if (fileSize < 0 || pixelOffset < paletteEnd || int64_t{pixelOffset} + rowBytes * h > fileSize)
        return BitmapVerdict::NotFound;  // the palette overlaps the pixels, or rows are missing
    if (entries != 0 && entries < 1u << bits &&
        !IndicesInPalette(file, static_cast<long>(pixelOffset), rowBytes, h, w, bits, entries))
        return BitmapVerdict::NotFound;
    return BitmapVerdict::Accepted;
}

}  // namespace

BitmapVerdict CheckBitmapFile(const char* path, int32_t side, int32_t* width, int32_t* height) {
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return BitmapVerdict::NotFound;
    const BitmapVerdict verdict = Check(file, side, width, height);
    std::fclose(file);
    return verdict;
}
