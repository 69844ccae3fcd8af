// Decoding the game's bitmaps into 24-bit colour for the back ends that draw them themselves: exactly the
// files the shared verdict accepts, and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/asset_files/asset_check.h"

struct Rgb24 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const Rgb24&, const Rgb24&) = default;
};

struct DecodedBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Rgb24> pixels;  // the top row first, left to right
    Rgb24 At(int32_t x, int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Decodes the bitmap at path when it is side x side and CheckBitmapFile accepts it, and gives the same
// verdict otherwise, with bitmap left empty. Colours of fewer than 8 bits are widened by repeating their top
// bits, so pure black stays exactly black (the colour key) and no other colour becomes black.
BitmapVerdict DecodeBitmapFile(const char* path, int32_t side, DecodedBitmap& bitmap);
