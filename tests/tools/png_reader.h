// A strict reader of the PNGs our writer makes, for the tests: it checks every chunk's CRC, the zlib stream's
// stored blocks and Adler-32, and the scanlines' filter types, and says what is wrong.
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
    int32_t storedBlocks = 0;
    std::vector<uint8_t> pixels;  // the scanlines without their filter bytes: 3 or 4 bytes per pixel
};

// Only uncompressed (stored) deflate blocks and filter type 0 are read; anything else fails with a reason.
bool ReadPng(const std::vector<uint8_t>& bytes, PngImage& image, std::string& error);
