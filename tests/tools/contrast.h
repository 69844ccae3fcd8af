// Relative luminance and contrast ratio of colours as WCAG 2 defines them, for the artwork's legibility
// checks.
#pragma once

#include <algorithm>
#include <cmath>

#include "tools/assetgen/raster.h"

inline double RelativeLuminance(Rgb c) {
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// From 1 (the same luminance) to 21 (black on white), whichever is the lighter.
inline double ContrastRatio(double luminanceA, double luminanceB) {
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

inline double ContrastRatio(Rgb a, Rgb b) {
    return ContrastRatio(RelativeLuminance(a), RelativeLuminance(b));
}
