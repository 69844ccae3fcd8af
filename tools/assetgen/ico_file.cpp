// Writing Windows icon files: the directory, then each picture as a bitmap with its mask, or as a PNG.
#include "tools/assetgen/ico_file.h"

#include "tools/assetgen/byte_order.h"
#include "tools/assetgen/png_file.h"

namespace {

constexpr uint32_t kDirectorySize = 6;
constexpr uint32_t kEntrySize = 16;

// BITMAPINFOHEADER of twice the height (the colours, then the mask), 32-bit BGRA rows bottom-up, then the AND
// mask: one bit per pixel, set where the pixel is wholly transparent, rows padded to 32 bits.
std::vector<uint8_t> EncodeIconBitmap(const AlphaRaster& image) {
    const Raster& c = image.colour;
    const uint32_t maskRow = ((uint32_t(c.width) + 31u) / 32u) * 4u;
    const uint32_t dataSize = uint32_t(c.width) * uint32_t(c.height) * 4u + maskRow * uint32_t(c.height);
    std::vector<uint8_t> out;
    out.reserve(40 + dataSize);
    PutLe32(out, 40);
    PutLe32(out, uint32_t(c.width));
    PutLe32(out, uint32_t(c.height) * 2u);
    PutLe16(out, 1);   // planes
    PutLe16(out, 32);  // bits per pixel
    PutLe32(out, 0);   // BI_RGB
    PutLe32(out, dataSize);
    for (int32_t i = 0; i < 4; ++i)
        PutLe32(out, 0);  // resolution and palette: unused
    for (int32_t y = c.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const Rgb p = c.At(x, y);
            out.insert(out.end(), {p.b, p.g, p.r, image.AlphaAt(x, y)});
        }
    }
    for (int32_t y = c.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRow, 0);
        for (int32_t x = 0; x < c.width; ++x) {
            if (image.AlphaAt(x, y) == 0) row[size_t(x) / 8] |= uint8_t(0x80u >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

std::vector<uint8_t> EncodeIco(const std::vector<AlphaRaster>& images,
                               std::vector<uint8_t> (*encodePng)(const AlphaRaster&)) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const AlphaRaster& image : images)
        bodies.push_back(image.colour.width >= 256 ? encodePng(image) : EncodeIconBitmap(image));
    std::vector<uint8_t> out;
    PutLe16(out, 0);  // reserved
    PutLe16(out, 1);  // an icon, not a cursor
    PutLe16(out, uint32_t(images.size()));
    uint32_t offset = kDirectorySize + kEntrySize * uint32_t(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const Raster& c = images[i].colour;
        out.push_back(uint8_t(c.width >= 256 ? 0 : c.width));  // 0 stands for 256
        out.push_back(uint8_t(c.height >= 256 ? 0 : c.height));
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        PutLe16(out, 1);   // planes
        PutLe16(out, 32);  // bits per pixel
        PutLe32(out, uint32_t(bodies[i].size()));
        PutLe32(out, offset);
        offset += uint32_t(bodies[i].size());
    }
    for (const std::vector<uint8_t>& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
}
