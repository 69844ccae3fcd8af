// Pictures built from stacked shapes, each optionally outlined: later layers cover earlier ones.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tools/assetgen/raster.h"
#include "tools/assetgen/shapes.h"

// Whether (x, y) lies in the shape grown outward by grow pixels.
using Shape = std::function<bool(double x, double y, double grow)>;

Shape Ellipse(double cx, double cy, double rx, double ry);
Shape Circle(double cx, double cy, double r);
// A polyline of the given thickness with round ends.
Shape Stroke(std::vector<Point> corners, double thickness);
// A closed polygon; growing it also takes in points near its edges.
Shape Polygon(std::vector<Point> corners);
// The points of an arc of an ellipse from angle a0 to a1 (radians, y downward), for strokes.
std::vector<Point> ArcPoints(double cx, double cy, double rx, double ry, double a0, double a1, int32_t steps);

struct Layer {
    Shape shape;
    Rgb colour;
    double grow;
};

struct Layers {
    std::vector<Layer> list;
    void Add(Shape shape, Rgb colour) { list.push_back({std::move(shape), colour, 0.0}); }
    // An outline of width in ink, then the fill.
    void AddOutlined(const Shape& shape, Rgb fill, Rgb ink, double width) {
        list.push_back({shape, ink, width});
        list.push_back({shape, fill, 0.0});
    }
    std::optional<Rgb> At(double x, double y) const {
        std::optional<Rgb> c;
        for (const Layer& l : list) {
            if (l.shape(x, y, l.grow)) c = l.colour;
        }
        return c;
    }
};
