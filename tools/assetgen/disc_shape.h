// Where the disc lies in its 32 x 32 image in each of the five flip frames: drawing and checks share this.
#pragma once

#include <cstdint>

namespace disc_shape {

constexpr double kCentre = 16.0;  // both axes, in pixel-edge coordinates
constexpr double kRadius = 14.5;

// Frames 1 and 3 show a face squeezed to half its width; frame 2 the edge, 6 pixels wide.
struct FlipView {
    double faceHalfWidth;  // 0: no face shows
    double faceShift;      // the face's centre from the image's, in x
    double sideHalfWidth;  // the edge seen behind the face
    double sideShift;
    int32_t colour;  // which colour the face shows
};

constexpr FlipView View(int32_t frame) {
    switch (frame) {
        case 0:
            return {kRadius, 0.0, 0.0, 0.0, 0};
        case 1:
            return {kRadius / 2, -1.0, kRadius / 2, 1.5, 0};
        case 2:
            return {0.0, 0.0, 3.0, 0.0, 0};
        case 3:
            return {kRadius / 2, 1.0, kRadius / 2, -1.5, 1};
        default:
            return {kRadius, 0.0, 0.0, 0.0, 1};
    }
}

// Whether (x, y) lies inside the disc's silhouette in frame, shrunk by inset pixels.
constexpr bool InSilhouette(int32_t frame, double x, double y, double inset) {
    const FlipView v = View(frame);
    const double dy = (y - kCentre) / (kRadius - inset);
    auto in = [&](double halfWidth, double shift) {
        if (halfWidth - inset <= 0) return false;
        const double dx = (x - kCentre - shift) / (halfWidth - inset);
        return dx * dx + dy * dy <= 1.0;
    };
    return in(v.faceHalfWidth, v.faceShift) || in(v.sideHalfWidth, v.sideShift);
}

}  // namespace disc_shape
