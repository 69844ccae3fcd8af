// The bitmap decoder over the verdict's own layout: palettes of 1, 4 and 8 bits, 5-5-5 and 5-6-5, and
// 8-8-8 with or without a fourth byte, rows stored either way up.
#include "platform/asset_files/bitmap_decode.h"

#include <bit>
#include <cstdio>

#include "platform/asset_files/bitmap_layout.h"
#include "platform/asset_files/little_endian.h"
#include "platform/asset_files/regular_file.h"

namespace {

// The channel of pixel picked out by mask, widened to 8 bits.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t value = (pixel & mask) >> shift;
    // A field of 8 bits comes through unchanged, since both the shift and the cast then lose
    // nothing.
    if (bits >= 8) return static_cast<uint8_t>(value >> (bits - 8));
    // The value moves to the top of the byte and its own top bits fill the gap. For 5 bits the
    // shifts are 3 and 2, so 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132. Masks under 4 bits
    // would make the right shift negative; the layout lets through only 5, 6 and 8.
    return static_cast<uint8_t>(value << (8 - bits) | value >> (2 * bits - 8));
}

// The vector's size on entry is the number of bytes wanted, and a short read counts as failure.
bool ReadAt(std::FILE* file, int64_t offset, std::vector<unsigned char>& bytes) {
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// On failure bitmap may already hold its size and some rows, so the caller has to clear it.
BitmapVerdict Decode(std::FILE* file, int32_t side, DecodedBitmap& bitmap) {
    BitmapLayout layout;
    int32_t width = 0;
    int32_t height = 0;
    const BitmapVerdict verdict = ReadBitmapLayout(file, side, layout, &width, &height);
    if (verdict != BitmapVerdict::Accepted) return verdict;

    // Stays empty for 16 bits and more, where entries is 0.
    std::vector<Rgb24> palette(layout.entries);
    if (layout.entries != 0) {
        std::vector<unsigned char> stored(size_t{layout.entries} * layout.entryBytes);
        if (!ReadAt(file, layout.paletteOffset, stored)) return BitmapVerdict::NotFound;
        for (size_t i = 0; i < palette.size(); ++i) {
            const unsigned char* entry = stored.data() + i * layout.entryBytes;  // blue, green, red
            palette[i] = Rgb24{entry[2], entry[1], entry[0]};
        }
    }

    bitmap.width = width;
    bitmap.height = height;
    // The layout has already matched the size to side x side, so the caller's side bounds this
    // allocation, not the file.
    bitmap.pixels.assign(static_cast<size_t>(layout.width * layout.height), Rgb24{});
    std::vector<unsigned char> row(static_cast<size_t>(layout.rowBytes));
    // Reading the layout and the palette moved the file position. From here the rows follow one
    // another, and rowBytes includes their padding.
    if (std::fseek(file, static_cast<long>(layout.pixelOffset), SEEK_SET) != 0)
        return BitmapVerdict::NotFound;
    for (int64_t stored = 0; stored < layout.height; ++stored) {
        if (std::fread(row.data(), 1, row.size(), file) != row.size()) return BitmapVerdict::NotFound;
        // Rows stored bottom-up are turned over: of 256, the first stored lands at y = 255.
        const int64_t y = layout.topDown ? stored : layout.height - 1 - stored;
        Rgb24* out = bitmap.pixels.data() + y * layout.width;
        for (int64_t x = 0; x < layout.width; ++x) {
            const unsigned char* p = row.data() + x * layout.bits / 8;
            switch (layout.bits) {
                case 24:
                    out[x] = Rgb24{p[2], p[1], p[0]};
                    break;
                case 16:
                case 32: {
                    const uint32_t pixel = layout.bits == 16 ? little_endian::U16(p) : little_endian::U32(p);
                    out[x] = Rgb24{Channel(pixel, layout.redMask), Channel(pixel, layout.greenMask),
                                   Channel(pixel, layout.blueMask)};
                    break;
                }
                default: {
                    // The leftmost pixel has the highest bits: at 4 bits, x = 3 is the low half of
                    // byte 1.
                    const uint32_t index = PaletteIndex(row.data(), x, layout.bits);
                    if (index >= layout.entries) return BitmapVerdict::NotFound;  // as the verdict refuses it
                    out[x] = palette[index];
                }
            }
        }
    }
    return BitmapVerdict::Accepted;
}

}  // namespace

BitmapVerdict DecodeBitmapFile(const char* path, int32_t side, DecodedBitmap& bitmap) {
    bitmap = DecodedBitmap{};
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return BitmapVerdict::NotFound;
    const BitmapVerdict verdict = Decode(file, side, bitmap);
    std::fclose(file);
    // A failure part way through the rows would otherwise leave a half-filled picture.
    if (verdict != BitmapVerdict::Accepted) bitmap = DecodedBitmap{};
    return verdict;
}
