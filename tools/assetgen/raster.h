// An RGB picture in memory, the drawing surface of the artwork generator and the screenshot tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    constexpr bool operator==(const Rgb&) const = default;
};

// Pure black is the atlases' colour key: such a texel is transparent.
constexpr Rgb kTransparent{0, 0, 0};

struct Raster {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Rgb> pixels;  // row by row from the top, left to right

    Raster() = default;
    Raster(int32_t w, int32_t h, Rgb fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgb At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // Writes outside the picture are dropped.
    void Put(int32_t x, int32_t y, Rgb c) {
        if (Contains(x, y)) pixels[size_t(y) * size_t(width) + size_t(x)] = c;
    }
};

// A picture with partial transparency: its colours and, for each pixel, how much of it is covered, from 0
// (transparent) to 255 (opaque). The colours are not premultiplied.
struct AlphaRaster {
    Raster colour;
    std::vector<uint8_t> alpha;  // row by row, as the colours

    AlphaRaster() = default;
    AlphaRaster(int32_t w, int32_t h) : colour(w, h, kTransparent), alpha(size_t(w) * size_t(h), 0) {}
    uint8_t AlphaAt(int32_t x, int32_t y) const {
        return alpha[size_t(y) * size_t(colour.width) + size_t(x)];
    }
};

// Mixes a toward b by t (0 gives a, 1 gives b), rounded to the nearest step.
Rgb Mix(Rgb a, Rgb b, double t);
