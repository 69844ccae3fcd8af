// The mascot's pictures, built from outlined shapes; each pose changes eyes, mouth, arms and the antenna.
#include "tools/assetgen/mascot.h"

#include <array>
#include <numbers>

#include "tools/assetgen/layers.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/stroke_font.h"

namespace {

using namespace palette;
// Describes the picture of each pose as a stack of shapes and answers which colour shows at a
// point. Build lays the shapes from back to front, so the order of its calls decides what hides
// what: glow, limbs and antenna before the body, the face after it, the extras last. Body and face
// are placed from the body centre, y growing downward, so a change of lift carries them together.
// MascotAt keeps the finished stacks and only looks points up in them.
constexpr double kPi = std::numbers::pi;
constexpr double kLine = 1.5;  // outline width
// The antenna's disc, low enough that the glow round it in the event frames stays inside the 64 x 64 picture.
constexpr double kBallY = 10.0;

// Eight corners alternate between tips at distance r and notches 0.3 r off the centre on both
// axes, which makes a four-pointed star; with r = 5 the notches lie 1.5 across and 1.5 up or down.
void AddSparkle(Layers& l, double cx, double cy, double r, Rgb colour) {
    l.AddOutlined(Polygon({{cx, cy - r},
                           {cx + r * 0.3, cy - r * 0.3},
                           {cx + r, cy},
                           {cx + r * 0.3, cy + r * 0.3},
                           {cx, cy + r},
                           {cx - r * 0.3, cy + r * 0.3},
                           {cx - r, cy},
                           {cx - r * 0.3, cy - r * 0.3}}),
                  colour, kInk, 1.0);
}

// A small floating "?": the glyph with its outline in ink, over the glyph's ink in sky blue.
void AddQuestion(Layers& l, double left, double top) {
    const TextStyle style{6, 8, 2, 0, 0, kSky, kInk, 1.0};
    // A layer has a single colour, so the glyph is split in two by comparing what the text lookup
    // returns; this relies on kInk and kSky being different. The lambdas copy style, left and top
    // because the layers are still queried after this function has returned.
    l.Add([=](double x, double y, double) { return TextColourAt("?", style, x - left, y - top) == kInk; },
          kInk);
    l.Add([=](double x, double y, double) { return TextColourAt("?", style, x - left, y - top) == kSky; },
          kSky);
}

Layers Build(MascotPose pose) {
    const bool alarmed = pose == MascotPose::Alarmed;
    // Relies on the enum's order, as the other >= tests here do: the three moods come first, then
    // the event frames.
    const bool event = pose >= MascotPose::Rousing;
    const double lift = alarmed ? -3.0 : 0.0;  // jumps when alarmed
    const double cy = 38 + lift;               // body centre
    // Arms: 0 down at the sides, 1 half raised, 2 up over the head.
    const int32_t arms = pose == MascotPose::Rousing || alarmed ? 1 : pose >= MascotPose::Charging ? 2 : 0;
    Layers l;

    // The glow behind the antenna's disc while the event gathers.
    if (pose >= MascotPose::Charging) {
        const double glow = pose == MascotPose::Charging ? 7.0 : 8.5;
        l.Add(Circle(32, kBallY, glow), kYellow);
        if (pose != MascotPose::Charging) l.Add(Circle(32, kBallY, glow - 2.0), kWhite);
    }

    // Feet, arms, then the body over them.
    const double footY = alarmed ? 58.5 + lift : 57.5;
    l.AddOutlined(Ellipse(23, footY, 6, 3.5), kMascotShade, kInk, kLine);
    l.AddOutlined(Ellipse(41, footY, 6, 3.5), kMascotShade, kInk, kLine);
    for (int32_t side = -1; side <= 1; side += 2) {
        const double sx = 32 + side * 19.0;
        Shape arm = arms == 0   ? Ellipse(sx + side * 1.5, cy + 4, 4, 6)
                    : arms == 1 ? Stroke({{32 + side * 15.0, cy - 2}, {sx + side * 6, cy - 10}}, 7)
                                : Stroke({{32 + side * 13.0, cy - 8}, {32 + side * 15.0, cy - 22}}, 7);
        l.AddOutlined(arm, kMascotBody, kInk, kLine);
    }
    // The antenna and its disc: cream when calm, navy when alarmed, a mystery disc while planting.
    l.AddOutlined(Stroke({{32, cy - 18}, {32, kBallY + lift + 3}}, 1.6), kInk, kInk, 0.2);
    const Rgb ball = alarmed ? kDiscFace[1] : kDiscFace[0];
    l.AddOutlined(Circle(32, kBallY + lift, 4.5), ball, kInk, kLine);
    l.AddOutlined(Ellipse(32, cy, 21, 19), kMascotBody, kInk, kLine);
    l.Add(Ellipse(32, cy + 6, 13, 10), kMascotBelly);
    l.Add(Ellipse(22, cy - 9, 4, 2.5), Mix(kMascotBody, kWhite, 0.45));  // gloss

    // Cheeks.
    l.Add(Ellipse(18.5, cy + 2, 3.2, 2.2), kMascotCheek);
    l.Add(Ellipse(45.5, cy + 2, 3.2, 2.2), kMascotCheek);

    // Eyes.
    const double eyeY = cy - 5;
    const std::array<double, 2> eyeX{25, 39};
    const bool closed = pose == MascotPose::Rousing || pose == MascotPose::Hold;
    for (double ex : eyeX) {
        if (closed) {
            // Happy or concentrating: closed eyes, arcs bowed upward.
            l.Add(Stroke(ArcPoints(ex, eyeY + 2, 3.5, 3.0, kPi * 1.1, kPi * 1.9, 8), 1.8), kInk);
            continue;
        }
        const double rx = alarmed ? 5.0 : 3.8;
        const double ry = alarmed ? 6.0 : 4.8;
        l.AddOutlined(Ellipse(ex, eyeY, rx, ry), kWhite, kInk, 1.2);
        const double look = pose == MascotPose::Worried ? -1.5 : 0.0;  // glancing at the board on its left
        // Negative is upward, so in the event frames with open eyes, Charging and Casting, it
        // looks toward the antenna.
        const double up = event ? -1.5 : pose == MascotPose::Worried ? -1.0 : 0.5;
        const double pupil = alarmed ? 1.5 : 2.3;
        // When worried, the pupil reaches 1.5 + 2.3 = 3.8 to the left, the eye's whole half width,
        // which leaves no room for a wider glance.
        l.Add(Circle(ex + look, eyeY + up, pupil), kInk);
        l.Add(Circle(ex + look - 0.8, eyeY + up - 0.9, 0.7), kWhite);
    }
    // Brows.
    if (pose == MascotPose::Worried) {
        // The inner ends are the higher ones, which gives the troubled slant; the x values mirror
        // about 32 (21 and 43, 28 and 36).
        l.Add(Stroke({{21, eyeY - 6}, {28, eyeY - 8.5}}, 1.6), kInk);
        l.Add(Stroke({{43, eyeY - 6}, {36, eyeY - 8.5}}, 1.6), kInk);
    } else if (alarmed) {
        l.Add(Stroke({{20, eyeY - 9}, {28, eyeY - 10}}, 1.6), kInk);
        l.Add(Stroke({{44, eyeY - 9}, {36, eyeY - 10}}, 1.6), kInk);
    }

    // Mouth.
    const double mouthY = cy + 5;
    switch (pose) {
        case MascotPose::Calm:
        case MascotPose::Rousing:
            l.Add(Stroke(ArcPoints(32, mouthY - 2.5, 4.5, 3.5, kPi * 0.15, kPi * 0.85, 10), 1.7), kInk);
            break;
        case MascotPose::Worried:
            l.Add(Stroke({{27, mouthY + 1},
                          {29.5, mouthY - 0.5},
                          {32, mouthY + 1},
                          {34.5, mouthY - 0.5},
                          {37, mouthY + 1}},
                         1.6),
                  kInk);
            break;
        case MascotPose::Alarmed:
            l.AddOutlined(Ellipse(32, mouthY + 1, 3.5, 4.5), kMouth, kInk, 1.2);
            l.Add(Ellipse(32, mouthY + 3.5, 2.2, 1.5), kTongue);
            break;
        case MascotPose::Charging:
            l.AddOutlined(Ellipse(32, mouthY, 2.2, 2.2), kMouth, kInk, 1.0);
            break;
        case MascotPose::Casting:
        case MascotPose::Hold:
            l.AddOutlined(Polygon(ArcPoints(32, mouthY - 1.5, 5, 5, 0, kPi, 12)), kMouth, kInk, 1.2);
            l.Add(Ellipse(32, mouthY + 2.2, 2.5, 1.3), kTongue);
            break;
    }

    // Extras of each pose.
    if (pose == MascotPose::Worried) {
        l.AddOutlined(Polygon({{50, 14}, {52.8, 19}, {53, 21}, {50, 23.5}, {47, 21}, {47.2, 19}}), kSky, kInk,
                      1.0);
    }
    if (alarmed) {
        l.AddOutlined(Stroke({{53, 4}, {51, 16}}, 3.4), kOrange, kInk, 1.2);
        l.AddOutlined(Circle(50.6, 20.5, 1.9), kOrange, kInk, 1.2);
        l.Add(Stroke({{4, 46}, {10, 47}}, 1.4), kInk);  // the jump's motion lines
        l.Add(Stroke({{54, 47}, {60, 46}}, 1.4), kInk);
    }
    if (pose == MascotPose::Rousing) AddSparkle(l, 44, kBallY, 4, kYellow);
    if (pose == MascotPose::Charging) {
        AddSparkle(l, 14, 10, 4, kYellow);
        AddSparkle(l, 50, 12, 3.5, kWhite);
    }
    if (pose == MascotPose::Casting || pose == MascotPose::Hold) {
        AddSparkle(l, 8, 16, 5, kYellow);
        AddSparkle(l, 56, 14, 5, kYellow);
        AddSparkle(l, 49, 5.0, 3, kWhite);
    }
    if (pose == MascotPose::Hold) {
        AddQuestion(l, 5, 25);
        AddQuestion(l, 53, 25);
        l.AddOutlined(Circle(32, kBallY, 4.5), kDiscFace[0], kInk, kLine);
        // Must follow the disc or be hidden by it. The offsets of 3 and 4 are half the style's 6
        // and 8, which centres the glyph on (32, 10).
        AddQuestion(l, 29, kBallY - 4);
    }
    return l;
}

}  // namespace

std::optional<Rgb> MascotAt(MascotPose pose, double x, double y) {
    // Static, so the stacks are built on the first call only; the smooth painter asks 16 times per
    // pixel, 65536 times for one picture. The list must keep the enum's order, since the pose is
    // the index.
    static const std::array<Layers, 7> poses = {Build(MascotPose::Calm),     Build(MascotPose::Worried),
                                                Build(MascotPose::Alarmed),  Build(MascotPose::Rousing),
                                                Build(MascotPose::Charging), Build(MascotPose::Casting),
                                                Build(MascotPose::Hold)};
    return poses[size_t(pose)].At(x, y);
}
