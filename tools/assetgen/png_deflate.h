// PNGs as small as zlib makes them, for the generator's committed icons: each scanline's filter chosen for
// it, the whole deflated at zlib's strongest level. The same pixels give the same bytes with the same zlib.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/raster.h"

// Colour type 6 (RGBA, not premultiplied), 8 bits; empty where zlib fails (out of memory).
std::vector<uint8_t> EncodeDeflatedPng(const AlphaRaster& image);

// The filter (0 to 4) that PNG's usual rule picks for a scanline, and the scanline filtered with it: the
// smallest sum of the filtered bytes read as signed numbers. previous is the row above (zeros for the first).
// Exposed for its test.
uint8_t FilterRow(const std::vector<uint8_t>& row, const std::vector<uint8_t>& previous,
                  std::vector<uint8_t>& out);
