// The shape makers of the layered pictures.
#include "tools/assetgen/layers.h"

#include <cmath>
#include <numbers>

// Makes point tests as closures that own copies of their geometry, so they outlive the call that
// built them. Growth arrives with each test, so one shape can serve for both a widened outline and
// its fill.
Shape Ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y, double grow) { return InEllipse(x, y, cx, cy, rx + grow, ry + grow); };
}

Shape Circle(double cx, double cy, double r) {
    return Ellipse(cx, cy, r, r);
}

Shape Stroke(std::vector<Point> corners, double thickness) {
    return [corners = std::move(corners), thickness](double x, double y, double grow) {
        // Thickness is the full width, so half lies on each side: 3 grown by 1.3 reaches 2.8 from
        // the line.
        const double reach = thickness / 2 + grow;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Point a = corners[i];
            // The last corner pairs with itself, which leaves the line open and keeps the index in
            // range.
            const Point b = corners[i + 1 < corners.size() ? i + 1 : i];
            if (SegmentDistance(x, y, a, b) <= reach) return true;
        }
        return false;
    };
}

Shape Polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](double x, double y, double grow) {
        const int32_t n = int32_t(corners.size());
        if (InPolygon(x, y, corners.data(), n)) return true;
        if (grow <= 0) return false;
        for (int32_t i = 0; i < n; ++i) {
            // The modulo joins the last corner back to the first, so the closing edge grows too.
            if (SegmentDistance(x, y, corners[size_t(i)], corners[size_t((i + 1) % n)]) <= grow) return true;
        }
        return false;
    };
}

std::vector<Point> ArcPoints(double cx, double cy, double rx, double ry, double a0, double a1,
                             int32_t steps) {
    std::vector<Point> points;
    // Both ends are included: 16 steps give 17 points. steps must be positive, as it divides
    // below.
    for (int32_t i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}
