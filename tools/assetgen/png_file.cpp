// A minimal PNG writer. The pixels are stored, not compressed: a screenshot of 640 x 480 is under a megabyte,
// and the same pixels always give the same bytes.
#include "tools/assetgen/png_file.h"

#include <algorithm>
#include <array>

#include "tools/assetgen/byte_order.h"

namespace {

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBe32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

namespace {

// raw: the scanlines, each already led by its filter type byte; colourType 2 (RGB) or 6 (RGBA).
std::vector<uint8_t> EncodeScanlines(int32_t width, int32_t height, uint8_t colourType,
                                     const std::vector<uint8_t>& raw) {
    // zlib: header, stored deflate blocks of at most 65535 bytes, Adler-32 of the raw data.
    std::vector<uint8_t> z{0x78, 0x01};
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        PutLe16(z, uint32_t(n));
        PutLe16(z, uint32_t(~n & 0xFFFFu));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
    } while (at < raw.size());
    PutBe32(z, Adler32(raw.data(), raw.size()));
    return AssemblePng(width, height, colourType, z);
}

}  // namespace

std::vector<uint8_t> AssemblePng(int32_t width, int32_t height, uint8_t colourType,
                                 const std::vector<uint8_t>& z) {
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBe32(header, uint32_t(width));
    PutBe32(header, uint32_t(height));
    // 8 bits, the colour type, deflate, adaptive filters, no interlace
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

std::vector<std::vector<uint8_t>> RgbaRows(const AlphaRaster& image) {
    const Raster& c = image.colour;
    std::vector<std::vector<uint8_t>> rows(size_t(c.height));
    for (int32_t y = 0; y < c.height; ++y) {
        std::vector<uint8_t>& row = rows[size_t(y)];
        row.reserve(size_t(c.width) * 4);
        for (int32_t x = 0; x < c.width; ++x) {
            const Rgb p = c.At(x, y);
            row.insert(row.end(), {p.r, p.g, p.b, image.AlphaAt(x, y)});
        }
    }
    return rows;
}

std::vector<uint8_t> EncodePng(const Raster& image) {
    // The filtered scanlines: each row starts with filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve(size_t(image.height) * (1 + size_t(image.width) * 3));
    for (int32_t y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int32_t x = 0; x < image.width; ++x) {
            const Rgb c = image.At(x, y);
            raw.insert(raw.end(), {c.r, c.g, c.b});
        }
    }
    return EncodeScanlines(image.width, image.height, 2, raw);
}

std::vector<uint8_t> EncodePng(const AlphaRaster& image) {
    std::vector<uint8_t> raw;
    for (const std::vector<uint8_t>& row : RgbaRows(image)) {
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    return EncodeScanlines(image.colour.width, image.colour.height, 6, raw);
}
