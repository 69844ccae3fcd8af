// The layout of a Windows bitmap as its header gives it: read once, here, for both the verdict and the
// decoder, so that the two accept exactly the same files.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/asset_files/asset_check.h"

struct BitmapLayout {
    int64_t width = 0;
    int64_t height = 0;    // the number of rows, always positive
    bool topDown = false;  // rows stored from the top (a negative height in the header)
    uint32_t bits = 0;     // 1, 4, 8, 16, 24 or 32
    uint32_t redMask = 0;  // for 16 and 32 bits: where each colour sits in a pixel
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t entries = 0;     // palette entries, for 8 bits or fewer
    uint32_t entryBytes = 4;  // 3 in the old core header
    int64_t paletteOffset = 0;
    int64_t pixelOffset = 0;
    int64_t rowBytes = 0;  // each row padded to four bytes
};

// Reads the header from the start of file and gives the layout of a bitmap the back ends can load. The size
// is decided from the header alone: WrongSize when it is not side x side, before anything else is checked.
// Accepted means the header, the palette's place and every row fit the file; the palette indices are left
// to the caller. width and height receive the stored size whenever it could be read.
BitmapVerdict ReadBitmapLayout(std::FILE* file, int32_t side, BitmapLayout& layout, int32_t* width,
                               int32_t* height);

// The palette index of pixel x of a row of 1, 4 or 8 bits per pixel.
inline uint32_t PaletteIndex(const unsigned char* row, int64_t x, uint32_t bits) {
    const uint32_t perByte = 8 / bits;
    const unsigned char byte = row[x / perByte];
    const uint32_t shift = 8 - bits * (1 + static_cast<uint32_t>(x % perByte));
    return (byte >> shift) & ((1u << bits) - 1);
}
