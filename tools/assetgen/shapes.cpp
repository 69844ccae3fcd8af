// Point-in-shape tests and the painting of shape functions.
#include "tools/assetgen/shapes.h"

#include <algorithm>
#include <cmath>

// Decides whether points lie in simple shapes, and turns a shape function into pixels. Circles,
// ellipses and round rectangles count their boundary as inside. The two painters call the shape at
// sample points in the box's own coordinates and write through Raster::Put, so a box may overhang
// the raster.
bool InCircle(double x, double y, double cx, double cy, double r) {
    const double dx = x - cx;
    const double dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return false;
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

double SegmentDistance(double x, double y, Point a, Point b) {
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    double t = 0;
    // Projects the point onto the line and clamps to the segment's ends; with zero length t stays
    // 0, which avoids dividing by zero and measures to a.
    if (len2 > 0) t = std::clamp(((x - a.x) * vx + (y - a.y) * vy) / len2, 0.0, 1.0);
    const double dx = x - (a.x + t * vx);
    const double dy = y - (a.y + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

bool InPolygon(double x, double y, const Point* corners, int32_t n) {
    bool inside = false;
    for (int32_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = corners[i];
        const Point b = corners[j];
        // A corner exactly at y counts as not above it, so a crossing there is not counted twice,
        // and a horizontal edge fails the first test before its zero height could divide.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool InRoundRect(double x, double y, double left, double top, double right, double bottom, double radius) {
    if (x < left || x > right || y < top || y > bottom) return false;
    // The nearest point of the rectangle shrunk by radius, so only the corners are cut. radius
    // must not exceed half of either side, or clamp's bounds cross.
    const double cx = std::clamp(x, left + radius, right - radius);
    const double cy = std::clamp(y, top + radius, bottom - radius);
    return InCircle(x, y, cx, cy, radius);
}

void PaintSmooth(Raster& raster, int32_t left, int32_t top, int32_t w, int32_t h, Rgb backdrop,
                 const ShapeColour& shape) {
    constexpr int32_t kSamples = 4;
    for (int32_t py = 0; py < h; ++py) {
        for (int32_t px = 0; px < w; ++px) {
            int32_t hits = 0;
            int32_t r = 0, g = 0, b = 0;
            for (int32_t sy = 0; sy < kSamples; ++sy) {
                for (int32_t sx = 0; sx < kSamples; ++sx) {
                    const double x = px + (sx + 0.5) / kSamples;
                    const double y = py + (sy + 0.5) / kSamples;
                    const std::optional<Rgb> c = shape(x, y);
                    if (!c) continue;
                    ++hits;
                    r += c->r;
                    g += c->g;
                    b += c->b;
                }
            }
            if (hits == 0) continue;
            const int32_t misses = kSamples * kSamples - hits;
            r += backdrop.r * misses;
            g += backdrop.g * misses;
            b += backdrop.b * misses;
            constexpr int32_t n = kSamples * kSamples;
            // Adding n / 2 rounds to nearest: 12 hits of 250 and 4 misses of 192 give (3768 + 8) /
            // 16 = 236.
            raster.Put(left + px, top + py,
                       Rgb{uint8_t((r + n / 2) / n), uint8_t((g + n / 2) / n), uint8_t((b + n / 2) / n)});
        }
    }
}

void PaintHard(Raster& raster, int32_t left, int32_t top, int32_t w, int32_t h, const ShapeColour& shape) {
    for (int32_t py = 0; py < h; ++py) {
        for (int32_t px = 0; px < w; ++px) {
            const std::optional<Rgb> c = shape(px + 0.5, py + 0.5);
            if (c) raster.Put(left + px, top + py, *c);
        }
    }
}
