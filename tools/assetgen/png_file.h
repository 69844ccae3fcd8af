// A minimal PNG writer: 8-bit RGB or RGBA, one IDAT of uncompressed deflate blocks (the same pixels always
// give the same bytes, with no library); the generator deflates its icons (png_deflate.h).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/raster.h"

// Colour type 2 (RGB).
std::vector<uint8_t> EncodePng(const Raster& image);
// Colour type 6 (RGBA, not premultiplied).
std::vector<uint8_t> EncodePng(const AlphaRaster& image);

// The pixels of an RGBA image as PNG scanlines of 4 bytes a pixel, without their filter type bytes.
std::vector<std::vector<uint8_t>> RgbaRows(const AlphaRaster& image);
// A whole PNG file around zlib, the zlib stream of its filtered scanlines; colourType 2 (RGB) or 6 (RGBA).
std::vector<uint8_t> AssemblePng(int32_t width, int32_t height, uint8_t colourType,
                                 const std::vector<uint8_t>& zlib);

// The checksums PNG and zlib use, exposed for their tests.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size);
