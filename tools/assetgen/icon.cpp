// The game's icon: a cream and a navy disc on a board cell, drawn afresh at every size it is wanted in.
#include <cmath>

#include "game/board.h"
#include "tools/assetgen/artwork.h"
#include "tools/assetgen/disc_art.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/shapes.h"

namespace {

using namespace palette;

// The art in a square of 32 units; pixel is the size of one pixel in units, so that the cell's border line
// stays at least a pixel wide however small the icon is drawn.
std::optional<Rgb> IconArtAt(double x, double y, double pixel) {
    // Two discs of the two colours, the navy one in front, as the disc image scaled down to a radius of 10.
    constexpr double kScale = 1.45;
    if (std::optional<Rgb> c = DiscFaceAt(CellKind::Plain, 1, (x - 20) * kScale, (y - 20) * kScale)) return c;
    if (std::optional<Rgb> c = DiscFaceAt(CellKind::Plain, 0, (x - 12) * kScale, (y - 12) * kScale)) return c;
    const double line = std::fmax(1.0, pixel);
    // The cell fills the square to its edges, so that at the small sizes its border is whole pixels.
    if (!InRoundRect(x, y, 0, 0, 32, 32, 4)) return std::nullopt;
    if (!InRoundRect(x, y, line, line, 32 - line, 32 - line, 4 - line / 2)) return kBoardLine;
    return kBoard;
}

}  // namespace

AlphaRaster DrawIcon(int32_t size) {
    constexpr int32_t kSamples = 4;
    const double unit = 32.0 / size;  // units per pixel
    AlphaRaster icon(size, size);
    for (int32_t py = 0; py < size; ++py) {
        for (int32_t px = 0; px < size; ++px) {
            int32_t hits = 0;
            int32_t r = 0, g = 0, b = 0;
            for (int32_t sy = 0; sy < kSamples; ++sy) {
                for (int32_t sx = 0; sx < kSamples; ++sx) {
                    const double x = (px + (sx + 0.5) / kSamples) * unit;
                    const double y = (py + (sy + 0.5) / kSamples) * unit;
                    const std::optional<Rgb> c = IconArtAt(x, y, unit);
                    if (!c) continue;
                    ++hits;
                    r += c->r;
                    g += c->g;
                    b += c->b;
                }
            }
            if (hits == 0) continue;
            // The colour is the mean of what the samples hit; the coverage is how many of them did.
            icon.colour.Put(px, py,
                            Rgb{uint8_t((r + hits / 2) / hits), uint8_t((g + hits / 2) / hits),
                                uint8_t((b + hits / 2) / hits)});
            constexpr int32_t n = kSamples * kSamples;
            icon.alpha[size_t(py) * size_t(size) + size_t(px)] = uint8_t((hits * 255 + n / 2) / n);
        }
    }
    return icon;
}

Raster DrawWindowIcon() {
    // The window icon is a plain bitmap without transparency: the 32-pixel icon over the board's line colour.
    const AlphaRaster icon = DrawIcon(32);
    Raster flat(32, 32, kBoardLine);
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 32; ++x)
            flat.Put(x, y, Mix(kBoardLine, icon.colour.At(x, y), icon.AlphaAt(x, y) / 255.0));
    }
    return flat;
}
