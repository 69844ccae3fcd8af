// Writing Windows icon files.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/png_file.h"
#include "tools/assetgen/raster.h"

// An .ico of the given square pictures, in their order. Those under 256 pixels are stored as 32-bit bitmaps
// with their AND mask (every Windows version reads those); one of 256 pixels as a PNG, as Windows Vista and
// later read it, made by encodePng. Sizes above 256 are not allowed in the format and must not be passed.
std::vector<uint8_t> EncodeIco(const std::vector<AlphaRaster>& images,
                               std::vector<uint8_t> (*encodePng)(const AlphaRaster&) = EncodePng);
