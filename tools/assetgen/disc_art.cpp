// The disc pictures: faces with their bevel, the five special symbols, the turn between the two colours.
#include "tools/assetgen/disc_art.h"

#include <cmath>
#include <iterator>
#include <numbers>

#include "game/board.h"
#include "tools/assetgen/disc_shape.h"
#include "tools/assetgen/layers.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/stroke_font.h"

namespace {

using namespace palette;
constexpr double kR = disc_shape::kRadius;

// Light falls from the upper left: 1 on the lit side of the bevel, -1 on the far side.
double Lighting(double u, double v) {
    const double r = std::sqrt(u * u + v * v);
    return r > 0 ? -(u + v) / (r * std::numbers::sqrt2) : 0.0;
}

Rgb Lit(Rgb base, int32_t colour, double light, double amount) {
    return light >= 0 ? Mix(base, kDiscLight[colour], light * amount)
                      : Mix(base, kDiscShade[colour], -light * amount);
}

// A stone's rough outline: radii of twelve corners as fractions of the disc's.
constexpr double kStoneCorners[12] = {1.0, 0.93, 0.98, 0.94, 1.0, 0.95, 0.97, 0.92, 0.99, 0.94, 0.97, 0.95};

Shape StoneOutline(double scale) {
    std::vector<Point> corners;
    for (int32_t i = 0; i < 12; ++i) {
        const double a = 2 * std::numbers::pi * i / 12 + 0.2;
        corners.push_back(
            {kR * scale * kStoneCorners[i] * std::cos(a), kR * scale * kStoneCorners[i] * std::sin(a)});
    }
    return Polygon(corners);
}

// The cobbles of a stone: the seeds of their cells, unevenly spread as in a rough wall.
constexpr Point kCobbles[6] = {{-5.5, -6.0}, {4.5, -8.0}, {8.0, 2.5}, {0.5, 0.5}, {-6.5, 6.5}, {3.0, 10.0}};
constexpr double kSeamHalfWidth = 1.2;

// A stone is a rough slab of cobbles of its colour set in grey mortar: the seams are what tells it from a
// plain disc of the same colour at a glance, and the cobbles still show its colour against the board.
std::optional<Rgb> StoneFace(int32_t colour, double u, double v) {
    static const Shape outer = StoneOutline(1.0);
    if (!outer(u, v, 0)) return std::nullopt;
    if (!outer(u, v, -0.9)) return kInk;
    // The nearest seed and, for the seam, the distance to the bisector with the second nearest.
    size_t nearest = 0;
    double best = 1e9;
    for (size_t i = 0; i < std::size(kCobbles); ++i) {
        const double d = std::hypot(u - kCobbles[i].x, v - kCobbles[i].y);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    const Point a = kCobbles[nearest];
    double seam = 1e9;
    for (size_t i = 0; i < std::size(kCobbles); ++i) {
        if (i == nearest) continue;
        const Point b = kCobbles[i];
        const double gap = std::hypot(b.x - a.x, b.y - a.y);
        const double toB = (u - b.x) * (u - b.x) + (v - b.y) * (v - b.y);
        const double toA = (u - a.x) * (u - a.x) + (v - a.y) * (v - a.y);
        seam = std::fmin(seam, (toB - toA) / (2 * gap));
    }
    if (seam < kSeamHalfWidth) return kMortar;
    // Each cobble domed, lit from the upper left about its own seed, a little lighter or darker than the
    // next.
    const double du = u - a.x;
    const double dv = v - a.y;
    const double r = std::hypot(du, dv);
    const double dome = r > 0 ? -(du + dv) / (r * std::numbers::sqrt2) * std::fmin(r / 5.0, 1.0) : 0.0;
    const double tone = nearest % 2 == 0 ? 0.12 : -0.12;
    return Lit(Lit(kDiscFace[colour], colour, tone, 1.0), colour, dome, 0.6);
}

TextStyle QuestionStyle() {
    return TextStyle{11, 15, 3, 0, 0, kSky, kInk, 1.3};
}

Layers BlastSymbol() {
    std::vector<Point> star;
    for (int32_t i = 0; i < 16; ++i) {
        const double a = std::numbers::pi * i / 8 - std::numbers::pi / 2;
        const double r = i % 2 == 0 ? 10.2 : 4.4;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    Layers l;
    l.AddOutlined(Polygon(star), kOrange, kInk, 1.3);
    l.Add(Circle(0, 0, 2.6), kYellow);
    return l;
}

Layers PaintSymbol() {
    std::vector<Point> drop{{0, -10}};
    for (const Point& p : ArcPoints(0, 2.8, 6.0, 6.0, -0.45, std::numbers::pi + 0.45, 16))
        drop.push_back(p);
    Layers l;
    l.AddOutlined(Polygon(drop), kPurple, kInk, 1.3);
    l.Add(Ellipse(-2.4, 3.0, 1.3, 2.2), kWhite);
    return l;
}

Layers ShiftSymbol() {
    const std::vector<Point> right{{-8, -5.5}, {1.5, -5.5}, {1.5, -8.5}, {8.5, -3.5},
                                   {1.5, 1.5}, {1.5, -1.5}, {-8, -1.5}};
    std::vector<Point> left;
    for (const Point& p : right)
        left.push_back({-p.x, -p.y});
    Layers l;
    l.AddOutlined(Polygon(right), kGreen, kInk, 1.3);
    l.AddOutlined(Polygon(left), kGreen, kInk, 1.3);
    return l;
}

std::optional<Rgb> Symbol(int32_t kind, double u, double v) {
    static const Layers blast = BlastSymbol();
    static const Layers paint = PaintSymbol();
    static const Layers shift = ShiftSymbol();
    switch (kind) {
        case CellKind::Mystery:
            return TextColourAt("?", QuestionStyle(), u + 5.5, v + 7.5);
        case CellKind::Blast:
            return blast.At(u, v);
        case CellKind::Paint:
            return paint.At(u, v);
        case CellKind::Shift:
            return shift.At(u, v);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Rgb> DiscFaceAt(int32_t kind, int32_t colour, double u, double v) {
    if (kind == CellKind::Stone) return StoneFace(colour, u, v);
    const double r = std::sqrt(u * u + v * v);
    if (r > kR) return std::nullopt;
    if (r > kR - 1.2) return kDiscRim[colour];
    const double light = Lighting(u, v);
    if (r > kR - 4) return Lit(kDiscFace[colour], colour, light, 0.7);
    if (const std::optional<Rgb> s = Symbol(kind, u, v)) return s;
    // The flat top, a little lighter toward the light, with a gloss spot on plain discs.
    if (kind == CellKind::Plain && InEllipse(u, v, -4.0, -4.5, 3.2, 2.0))
        return Mix(kDiscFace[colour], kDiscLight[colour], 0.8);
    return Lit(kDiscFace[colour], colour, -(u + v) / (2 * kR), 0.5);
}

std::optional<Rgb> DiscImageAt(int32_t kind, int32_t frame, double x, double y) {
    const disc_shape::FlipView view = disc_shape::View(frame);
    const double v = y - disc_shape::kCentre;
    if (view.faceHalfWidth > 0) {
        const double u = (x - disc_shape::kCentre - view.faceShift) * kR / view.faceHalfWidth;
        if (const std::optional<Rgb> c = DiscFaceAt(kind, view.colour, u, v)) return c;
    }
    if (view.sideHalfWidth > 0) {
        const double dx = x - disc_shape::kCentre - view.sideShift;
        if (InEllipse(dx, v, 0, 0, view.sideHalfWidth, kR)) {
            if (view.faceHalfWidth == 0) {
                // Edge on: the rim with a glimpse of both faces, the old colour on the left.
                if (!InEllipse(dx, v, 0, 0, view.sideHalfWidth - 0.8, kR - 0.8)) return kDiscRim[1];
                return dx < 0 ? kDiscShade[0] : kDiscLight[1];
            }
            return v < 0 ? kDiscSide : kDiscSideShade;
        }
    }
    return std::nullopt;
}
