// A strict reader of the PNGs our writers make, for the tests: it checks every chunk's CRC, the zlib stream's
// stored blocks and Adler-32, and the scanlines' filter types, and says what is wrong. A deflated stream (the
// generator's icons) is inflated by zlib, where the tests are built with it (KARVUN_PNG_INFLATE).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colourType = 0;
    std::vector<std::string> chunkTypes;
    int32_t storedBlocks = 0;     // 0 for a deflated stream
    std::vector<uint8_t> pixels;  // the scanlines without their filter bytes: 3 or 4 bytes per pixel
};

// Stored deflate blocks with filter type 0, as the screenshot writer makes them, or a deflated stream with
// any of PNG's filters; anything else fails with a reason.
bool ReadPng(const std::vector<uint8_t>& bytes, PngImage& image, std::string& error);
