// The disc pictures: one disc of a kind in a flip frame, and the window icon's discs.
#pragma once

#include <cstdint>
#include <optional>

#include "tools/assetgen/raster.h"

// The colour of the disc image of kind (Plain 1 to Stone 6) in flip frame (0 to 4) at (x, y) of its 32 x 32
// image, or nothing outside the disc.
std::optional<Rgb> DiscImageAt(int32_t kind, int32_t frame, double x, double y);

// The face of a disc of kind and colour at (u, v) from its centre, radius disc_shape::kRadius.
std::optional<Rgb> DiscFaceAt(int32_t kind, int32_t colour, double u, double v);
