// Point-in-shape tests in continuous coordinates, and supersampled painting of a shape function.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "tools/assetgen/raster.h"

struct Point {
    double x;
    double y;
};

bool InCircle(double x, double y, double cx, double cy, double r);
bool InEllipse(double x, double y, double cx, double cy, double rx, double ry);
// Distance from (x, y) to the segment a-b; a zero-length segment is a point.
double SegmentDistance(double x, double y, Point a, Point b);
// Even-odd rule over the closed polygon of n corners.
bool InPolygon(double x, double y, const Point* corners, int32_t n);
bool InRoundRect(double x, double y, double left, double top, double right, double bottom, double radius);

// The colour a shape shows at a point, or nothing where it is not.
using ShapeColour = std::function<std::optional<Rgb>(double x, double y)>;

// Paints the w x h box at (left, top) of the raster from shape, sampled 4 x 4 times per pixel at the pixel's
// local coordinates (0..w, 0..h). A pixel no sample hits stays as it is; a pixel some samples hit takes the
// mean of the hits and of backdrop for the misses: the artwork is smoothed against what it is drawn on.
void PaintSmooth(Raster& raster, int32_t left, int32_t top, int32_t w, int32_t h, Rgb backdrop,
                 const ShapeColour& shape);

// The same with one sample at each pixel's centre: hard pixel edges.
void PaintHard(Raster& raster, int32_t left, int32_t top, int32_t w, int32_t h, const ShapeColour& shape);
