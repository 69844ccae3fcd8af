// Colour mixing for the drawing surface.
#include "tools/assetgen/raster.h"

#include <cmath>

namespace {

// Blends two colours channel by channel, clamping before the rounding so that a t outside 0 to 1
// cannot wrap a byte.
uint8_t MixChannel(uint8_t a, uint8_t b, double t) {
    const double v = double(a) + (double(b) - double(a)) * t;
    return uint8_t(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
    return Rgb{MixChannel(a.r, b.r, t), MixChannel(a.g, b.g, t), MixChannel(a.b, b.b, t)};
}
