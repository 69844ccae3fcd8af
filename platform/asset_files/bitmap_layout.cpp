// Reading a bitmap's header into its layout: the sizes, bit depths, bit fields and palettes the back ends
// load, and the check that the palette and every row are inside the file.
#include "platform/asset_files/bitmap_layout.h"

#include "platform/asset_files/little_endian.h"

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

}  // namespace

BitmapVerdict ReadBitmapLayout(std::FILE* file, int32_t side, BitmapLayout& layout, int32_t* width,
                               int32_t* height) {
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
    const bool topDown = h < 0;
    if (topDown) h = -h;
    if (planes != 1 || w <= 0 || h <= 0 || h > INT32_MAX) return BitmapVerdict::NotFound;
    const bool bitsKnown =
        bits == 1 || bits == 4 || bits == 8 || bits == 24 || (!core && (bits == 16 || bits == 32));
    if (!bitsKnown) return BitmapVerdict::NotFound;

    // Without bit fields, 16 bits are 5-5-5 and 32 bits 8-8-8 with the top byte unused.
    uint32_t red = bits == 16 ? 0x7C00 : 0x00FF0000;
    uint32_t green = bits == 16 ? 0x03E0 : 0x0000FF00;
    uint32_t blue = bits == 16 ? 0x001F : 0x000000FF;
    size_t masksAfterHeader = 0;  // the first info header keeps its bit fields just after itself
    if (compression == kBitFields) {
        const size_t masksAt = kFileHeader + 40;
        if ((bits != 16 && bits != 32) || got < masksAt + 12) return BitmapVerdict::NotFound;
        red = U32(header + masksAt);
        green = U32(header + masksAt + 4);
        blue = U32(header + masksAt + 8);
        const uint32_t alpha = infoSize >= 56 ? U32(header + masksAt + 12) : 0;
        if (!KnownMasks(bits, red, green, blue, alpha)) return BitmapVerdict::NotFound;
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
    const uint32_t entryBytes = core ? 3 : 4;
    const int64_t paletteOffset = static_cast<int64_t>(kFileHeader + infoSize + masksAfterHeader);
    const int64_t paletteEnd = paletteOffset + int64_t{entries} * entryBytes;
    const int64_t rowBytes = (w * bits + 31) / 32 * 4;
    const long fileSize = SizeOf(file);
    if (fileSize < 0 || pixelOffset < paletteEnd || int64_t{pixelOffset} + rowBytes * h > fileSize)
        return BitmapVerdict::NotFound;  // the palette overlaps the pixels, or rows are missing

    layout = BitmapLayout{w,    h,       topDown,    bits,          red,         green,
                          blue, entries, entryBytes, paletteOffset, pixelOffset, rowBytes};
    return BitmapVerdict::Accepted;
}
