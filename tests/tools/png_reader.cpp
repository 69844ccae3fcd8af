// The tests' PNG reader: chunks, CRCs, the zlib stream of stored blocks (or a deflated one, through zlib),
// scanlines.
#include "tests/tools/png_reader.h"

#ifdef KARVUN_PNG_INFLATE
#include <zlib.h>
#endif

#include <cstdlib>

#include "tools/assetgen/byte_order.h"
#include "tools/assetgen/png_file.h"

namespace {

// Big-endian, as PNG stores its numbers: 0, 0, 1, 0 gives 256. Past the end it returns 0 instead
// of reading, so callers must check the bounds themselves where 0 could pass for a real value.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    if (at + 4 > b.size()) return 0;
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

bool Fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

// Picks whichever of left, up and upper left lies nearest to a + b - c. Ties go to a, then b, and
// that order must match the encoder's or the pixels drift. For a = 10, b = 20, c = 15 the estimate
// is 15, so c wins.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// The pixels of filtered scanlines (PNG's five filter types), each led by its type.
bool Unfilter(const std::vector<uint8_t>& raw, uint32_t channels, PngImage& image, std::string& error) {
    // With 8 bits per channel, the channel count is also the distance in bytes to the same channel
    // of the pixel on the left.
    const size_t width = size_t(image.width) * channels;
    if (width == 0 || image.height == 0) return Fail(error, "a picture without pixels");
    if (raw.size() != (1 + width) * image.height) return Fail(error, "the scanlines do not fit the size");
    image.pixels.assign(width * image.height, 0);
    for (uint32_t y = 0; y < image.height; ++y) {
        const uint8_t kind = raw[y * (1 + width)];
        if (kind > 4) return Fail(error, "filter type of row " + std::to_string(y));
        // Predictions read the restored bytes in image.pixels, not the filtered ones in raw, so
        // rows must go top to bottom and bytes left to right.
        uint8_t* row = image.pixels.data() + size_t(y) * width;
        const uint8_t* up = y > 0 ? row - width : nullptr;  // the first row's is all zeros
        for (size_t i = 0; i < width; ++i) {
            const int a = i >= channels ? row[i - channels] : 0;
            const int b = up != nullptr ? up[i] : 0;
            const int c = up != nullptr && i >= channels ? up[i - channels] : 0;
            const int predicted = kind == 0   ? 0
                                  : kind == 1 ? a
                                  : kind == 2 ? b
                                  : kind == 3 ? (a + b) / 2
                                              : Paeth(a, b, c);
            // The sum wraps modulo 256 as the filters require: 250 + 10 gives 4.
            row[i] = uint8_t(raw[y * (1 + width) + 1 + i] + predicted);
        }
    }
    return true;
}

bool Inflate(const std::vector<uint8_t>& zlibStream, std::vector<uint8_t>& raw) {
#ifdef KARVUN_PNG_INFLATE
    raw.resize(64u << 20);  // far more than any picture of ours
    // Goes in as the room available and comes out as the bytes written; a stream that needs more
    // room makes uncompress fail.
    uLongf size = uLongf(raw.size());
    if (uncompress(raw.data(), &size, zlibStream.data(), uLong(zlibStream.size())) != Z_OK) return false;
    raw.resize(size);
    return true;
#else
    (void)zlibStream;
    (void)raw;
    // Without zlib every deflated picture is refused, while stored ones can still be read.
    return false;
#endif
}

}  // namespace

bool ReadPng(const std::vector<uint8_t>& bytes, PngImage& image, std::string& error) {
    const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(signature.begin(), signature.end(), bytes.begin()))
        return Fail(error, "no PNG signature");
    image = PngImage{};
    std::vector<uint8_t> idat;
    for (size_t at = 8; at < bytes.size();) {
        const uint32_t length = Be32(bytes, at);
        // Length, type and CRC take 12 bytes beside the data. This check comes before the data is
        // touched, and it also ends the loop with an error when fewer than 12 bytes are left.
        if (at + 12 + uint64_t(length) > bytes.size()) return Fail(error, "a chunk runs past the end");
        const std::string type(bytes.begin() + long(at + 4), bytes.begin() + long(at + 8));
        image.chunkTypes.push_back(type);
        // The CRC covers the type and the data but not the length, hence length + 4 bytes starting
        // at the type.
        if (Crc32(bytes.data() + at + 4, length + 4) != Be32(bytes, at + 8 + length))
            return Fail(error, "bad CRC of chunk " + type);
        if (type == "IHDR") {
            // Must come before the fields are read: 13 bytes of data reach exactly to the
            // interlace byte at at + 20.
            if (length != 13) return Fail(error, "IHDR of length " + std::to_string(length));
            image.width = Be32(bytes, at + 8);
            image.height = Be32(bytes, at + 12);
            image.bitDepth = bytes[at + 16];
            image.colourType = bytes[at + 17];
            if (bytes[at + 18] != 0 || bytes[at + 19] != 0 || bytes[at + 20] != 0)
                return Fail(error, "unknown compression, filter method or interlace");
        }
        // One zlib stream may be split over several IDAT chunks, so their data is joined before
        // any of it is decoded.
        if (type == "IDAT")
            idat.insert(idat.end(), bytes.begin() + long(at + 8), bytes.begin() + long(at + 8 + length));
        at += 12 + length;
    }
    if (image.chunkTypes.empty() || image.chunkTypes.front() != "IHDR" || image.chunkTypes.back() != "IEND")
        return Fail(error, "IHDR must come first and IEND last");
    const uint32_t channels = image.colourType == 6 ? 4 : image.colourType == 2 ? 3 : 0;
    if (image.bitDepth != 8 || channels == 0) return Fail(error, "not 8-bit RGB or RGBA");
    // The first two bytes, read as one big-endian number, must divide by 31, and the low four bits
    // must be 8 for deflate: 0x78 0x01 is 30721 = 31 * 991. Six bytes are the header and the
    // Adler-32, and the minimum also makes idat[2] readable.
    if (idat.size() < 6 || (uint32_t(idat[0]) * 256 + idat[1]) % 31 != 0 || (idat[0] & 0x0F) != 8)
        return Fail(error, "bad zlib header");
    std::vector<uint8_t> raw;
    // Bits 1 and 2 of a block's first byte give its type, 0 meaning stored. The first block alone
    // picks the path; on this one storedBlocks stays 0.
    if ((idat[2] & 6) != 0) {
        // Deflated, as the generator writes its icons; zlib checks the stream and its Adler-32.
        if (!Inflate(idat, raw))
            return Fail(error, "a deflate stream that zlib cannot inflate (or no zlib here)");
        return Unfilter(raw, channels, image, error);
    }
    size_t at = 2;
    for (bool last = false; !last;) {
        // A stored block opens with five bytes: the flags, a 16-bit length and its complement.
        if (at + 5 > idat.size()) return Fail(error, "the zlib stream is cut short");
        last = (idat[at] & 1) != 0;
        if ((idat[at] & 6) != 0) return Fail(error, "a compressed deflate block");
        const uint32_t len = GetLe16(idat, at + 1);
        // The second number is the first with its bits flipped: length 5 goes with 0xFFFA, and the
        // two XOR to 0xFFFF.
        if ((len ^ GetLe16(idat, at + 3)) != 0xFFFFu)
            return Fail(error, "a stored block's length check fails");
        if (at + 5 + len > idat.size()) return Fail(error, "a stored block runs past the stream");
        raw.insert(raw.end(), idat.begin() + long(at + 5), idat.begin() + long(at + 5 + len));
        at += 5 + len;
        ++image.storedBlocks;
    }
    // The loop leaves at just past the last block, where the big-endian checksum of the unpacked
    // bytes must be the final four bytes.
    if (Be32(idat, at) != Adler32(raw.data(), raw.size()) || at + 4 != idat.size())
        return Fail(error, "bad Adler-32 or bytes after it");
    const size_t row = 1 + size_t(image.width) * channels;
    if (raw.size() != row * image.height) return Fail(error, "the scanlines do not fit the size");
    // Stored pictures must use filter 0 in every row, a stricter rule than for deflated ones,
    // where Unfilter accepts types 0 to 4.
    for (uint32_t y = 0; y < image.height; ++y) {
        if (raw[y * row] != 0) return Fail(error, "filter type of row " + std::to_string(y));
    }
    return Unfilter(raw, channels, image, error);
}
