// PNGs deflated by zlib, with a filter for each scanline.
#include "tools/assetgen/png_deflate.h"

#include <zlib.h>

#include <cstdlib>

#include "tools/assetgen/png_file.h"

namespace {

// Turns an RGBA image into a compressed PNG. Each row of bytes is filtered against the unfiltered
// row above it, the winning filter's number and bytes are appended to one buffer, and that buffer
// is deflated in one go and wrapped in the PNG chunks.
constexpr size_t kPixelBytes = 4;  // RGBA, 8 bits each

// Takes the neighbour (left, above, above left) nearest to a + b - c. Ties go to a, then b, an
// order PNG fixes so that decoders predict the same: 10, 20, 12 gives 18, so 20 is taken.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// The scanline filtered with filter type kind (PNG's five: none, sub, up, average, Paeth).
void Filter(uint8_t kind, const std::vector<uint8_t>& row, const std::vector<uint8_t>& up,
            std::vector<uint8_t>& out) {
    out.resize(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        const int a = i >= kPixelBytes ? row[i - kPixelBytes] : 0;
        const int b = up[i];
        const int c = i >= kPixelBytes ? up[i - kPixelBytes] : 0;
        const int predicted = kind == 0   ? 0
                              : kind == 1 ? a
                              : kind == 2 ? b
                              : kind == 3 ? (a + b) / 2
                                          : Paeth(a, b, c);
        // Wraps modulo 256, which the decoder's addition undoes: 3 - 5 is stored as 254, and
        // counts as 2 in FilterRow's sum.
        out[i] = uint8_t(row[i] - predicted);
    }
}

}  // namespace

uint8_t FilterRow(const std::vector<uint8_t>& row, const std::vector<uint8_t>& previous,
                  std::vector<uint8_t>& out) {
    uint8_t best = 0;
    uint64_t bestSum = UINT64_MAX;
    std::vector<uint8_t> filtered;
    for (uint8_t kind = 0; kind <= 4; ++kind) {
        Filter(kind, row, previous, filtered);
        uint64_t sum = 0;
        for (const uint8_t v : filtered)
            sum += uint64_t(std::abs(int(int8_t(v))));
        // Strictly less, so a tie keeps the lower filter number.
        if (sum < bestSum) {
            bestSum = sum;
            best = kind;
            out = filtered;
        }
    }
    return best;
}

std::vector<uint8_t> EncodeDeflatedPng(const AlphaRaster& image) {
    const std::vector<std::vector<uint8_t>> rows = RgbaRows(image);
    std::vector<uint8_t> raw;
    std::vector<uint8_t> previous(size_t(image.colour.width) * kPixelBytes, 0);
    std::vector<uint8_t> filtered;
    for (const std::vector<uint8_t>& row : rows) {
        raw.push_back(FilterRow(row, previous, filtered));
        raw.insert(raw.end(), filtered.begin(), filtered.end());
        previous = row;
    }
    // The worst-case size, so the output always fits; compress2 then overwrites size with the
    // length really used.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
    z.resize(size);
    return AssemblePng(image.colour.width, image.colour.height, 6, z);
}
