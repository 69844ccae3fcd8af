// A minimal PNG writer: 8-bit RGB or RGBA, one IDAT of uncompressed deflate blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/raster.h"

// Colour type 2 (RGB).
std::vector<uint8_t> EncodePng(const Raster& image);
// Colour type 6 (RGBA, not premultiplied).
std::vector<uint8_t> EncodePng(const AlphaRaster& image);

// The checksums PNG and zlib use, exposed for their tests.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size);
