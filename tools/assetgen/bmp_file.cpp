// Reading and writing 24-bit uncompressed Windows bitmaps, and whole files.
#include "tools/assetgen/bmp_file.h"

#include <fstream>
#include <iterator>

#include "tools/assetgen/byte_order.h"

namespace {

// Converts between a Raster and the bytes of a bitmap file, with separate helpers that move whole
// files to and from disk. Encoding and decoding share one row-size rule, so pixel rows are padded
// alike both ways. LoadBmp chains the two halves, reading the bytes first and then decoding them.
// Failures come back as false plus a message in error.
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Rounds three bytes per pixel up to a multiple of four: width 33 gives 99, plus 3 is 102, and
// clearing the low two bits leaves 100.
uint32_t RowBytes(int32_t width) {
    return (uint32_t(width) * 3u + 3u) & ~3u;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Raster& image) {
    const uint32_t row = RowBytes(image.width);
    const uint32_t dataSize = row * uint32_t(image.height);
    std::vector<uint8_t> out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize + dataSize);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, kFileHeaderSize + kInfoHeaderSize + dataSize);
    PutLe32(out, 0);
    PutLe32(out, kFileHeaderSize + kInfoHeaderSize);
    PutLe32(out, kInfoHeaderSize);
    PutLe32(out, uint32_t(image.width));
    PutLe32(out, uint32_t(image.height));  // positive: bottom-up rows
    PutLe16(out, 1);                       // planes
    PutLe16(out, 24);                      // bits per pixel
    PutLe32(out, 0);                       // BI_RGB
    PutLe32(out, dataSize);
    PutLe32(out, 2835);  // 72 dots per inch
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    // The positive height written above promises bottom-up rows, so the last image row must go out
    // first.
    for (int32_t y = image.height - 1; y >= 0; --y) {
        uint32_t written = 0;
        for (int32_t x = 0; x < image.width; ++x) {
            const Rgb c = image.At(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
            written += 3;
        }
        for (; written < row; ++written)
            out.push_back(0);
    }
    return out;
}

bool DecodeBmp(const std::vector<uint8_t>& bytes, Raster& image, std::string& error) {
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        error = "not a Windows bitmap";
        return false;
    }
    const uint32_t offset = GetLe32(bytes, 10);
    const uint32_t headerSize = GetLe32(bytes, 14);
    const int32_t width = int32_t(GetLe32(bytes, 18));
    const int32_t rawHeight = int32_t(GetLe32(bytes, 22));
    const uint32_t bits = GetLe16(bytes, 28);
    const uint32_t compression = GetLe32(bytes, 30);
    // A header longer than 40 bytes is accepted, because the pixels are found through offset
    // rather than by assuming where the header ends.
    if (headerSize < kInfoHeaderSize || bits != 24 || compression != 0) {
        error = "not a 24-bit uncompressed bitmap (bits " + std::to_string(bits) + ", compression " +
                std::to_string(compression) + ")";
        return false;
    }
    // A negative height marks top-down rows; zero also lands here as not bottom-up and is rejected
    // by the size check below.
    const bool bottomUp = rawHeight > 0;
    const int32_t height = bottomUp ? rawHeight : -rawHeight;
    if (width <= 0 || height <= 0 || width > 65536 || height > 65536) {
        error = "bad bitmap size " + std::to_string(width) + " x " + std::to_string(rawHeight);
        return false;
    }
    // 64-bit arithmetic keeps row times height from wrapping at the largest accepted sizes.
    // Passing this check is what lets the loops below index bytes without further tests.
    const uint64_t row = RowBytes(width);
    if (uint64_t(offset) + row * uint64_t(height) > bytes.size()) {
        error = "bitmap data cut short";
        return false;
    }
    // Assigned only after every check has passed, so a failed decode leaves the caller's image as
    // it was.
    image = Raster(width, height, kTransparent);
    for (int32_t y = 0; y < height; ++y) {
        // With height 4 and bottom-up rows, y = 0 reads file row 3.
        const int32_t fileRow = bottomUp ? height - 1 - y : y;
        const size_t base = size_t(offset) + size_t(row) * size_t(fileRow);
        for (int32_t x = 0; x < width; ++x) {
            const size_t p = base + size_t(x) * 3;
            image.Put(x, y, Rgb{bytes[p + 2], bytes[p + 1], bytes[p]});
        }
    }
    return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    // Stream-buffer iterators copy raw bytes without skipping whitespace; an empty file yields an
    // empty vector and still succeeds.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": read failed";
        return false;
    }
    return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes buffered data, so the test below catches late write errors as well as a
    // failed open.
    out.close();
    if (!out) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

bool LoadBmp(const std::string& path, Raster& image, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    // DecodeBmp knows no file name, so the path is added here; ReadFileBytes has already put it in
    // its own messages.
    if (!DecodeBmp(bytes, image, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
