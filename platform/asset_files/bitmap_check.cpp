// The bitmap verdict: the header is read once and the size decided before any pixel is looked at; only a
// bitmap of the wanted size is then checked for its palette and every row of its pixels.
#include <cstdio>
#include <vector>

#include "platform/asset_files/asset_check.h"
#include "platform/asset_files/bitmap_layout.h"
#include "platform/asset_files/regular_file.h"

namespace {

// Every index of a bitmap whose palette is shorter than its pixels can address must lie inside it.
bool IndicesInPalette(std::FILE* file, const BitmapLayout& layout) {
    if (std::fseek(file, static_cast<long>(layout.pixelOffset), SEEK_SET) != 0) return false;
    std::vector<unsigned char> row(static_cast<size_t>(layout.rowBytes));
    for (int64_t y = 0; y < layout.height; ++y) {
        if (std::fread(row.data(), 1, row.size(), file) != row.size()) return false;
        for (int64_t x = 0; x < layout.width; ++x)
            if (PaletteIndex(row.data(), x, layout.bits) >= layout.entries) return false;
    }
    return true;
}

BitmapVerdict Check(std::FILE* file, int32_t side, int32_t* width, int32_t* height) {
    BitmapLayout layout;
    const BitmapVerdict verdict = ReadBitmapLayout(file, side, layout, width, height);
    if (verdict != BitmapVerdict::Accepted) return verdict;
    if (layout.entries != 0 && layout.entries < 1u << layout.bits && !IndicesInPalette(file, layout))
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
