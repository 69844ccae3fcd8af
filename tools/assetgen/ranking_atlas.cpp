// The ranking atlas: the mascot's seven pictures, the ranking panel image, its title, place marks, digits and
// suffix, each drawn into its rectangle of the atlas map.
#include <cmath>

#include "draw/atlas_map.h"
#include "tools/assetgen/artwork.h"
#include "tools/assetgen/layers.h"
#include "tools/assetgen/mascot.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/shapes.h"
#include "tools/assetgen/stroke_font.h"

namespace {

using namespace palette;

int32_t Width(const draw::RECT& r) {
    return r.right - r.left;
}
int32_t Height(const draw::RECT& r) {
    return r.bottom - r.top;
}

void DrawMascot(Raster& atlas, const draw::RECT& r, MascotPose pose) {
    // The mascot stands on the bare screen, so its edges are smoothed against the clear colour.
    PaintSmooth(atlas, r.left, r.top, Width(r), Height(r), kScreenGrey,
                [pose](double x, double y) { return MascotAt(pose, x, y); });
}

// The panel image is cut into bands and pieces and stretched by repeating its rows 16 to 47 and columns 52 to
// 159, so everything that varies lies in the corners: rows 0-15 and 48-63, columns 0-51 and 160-191. Inside,
// each row is the same along the repeated columns and each column the same along the repeated rows.
std::optional<Rgb> PanelAt(double x, double y) {
    const double w = Width(atlas::kPanelImage);
    const double h = Height(atlas::kPanelImage);
    if (!InRoundRect(x, y, 0, 0, w, h, 6)) return std::nullopt;
    if (!InRoundRect(x, y, 1, 1, w - 1, h - 1, 5)) return kPlumDark;
    if (!InRoundRect(x, y, 4, 4, w - 4, h - 4, 3)) {
        // The frame, with rivets in the corners.
        for (double cx : {7.0, w - 7.0}) {
            for (double cy : {7.0, h - 7.0}) {
                if (InCircle(x, y, cx, cy, 1.6)) return kPlumLight;
            }
        }
        return kPlum;
    }
    if (!InRoundRect(x, y, 5, 5, w - 5, h - 5, 2)) return kPlumLight;
    return kParchment;
}

void DrawPanel(Raster& atlas) {
    const draw::RECT r = atlas::kPanelImage;
    PaintHard(atlas, r.left, r.top, Width(r), Height(r), PanelAt);
}

void DrawTitle(Raster& atlas) {
    const draw::RECT r = atlas::kRankingTitle;
    DrawTextCentred(atlas, r.left, r.top, Width(r), Height(r) - 2, "RANKING",
                    TextStyle{10, 12, 2, 3, 6, kPlum, std::nullopt});
    // An underline, shorter than the title so that it does not touch the frame.
    for (int32_t x = 4; x < Width(r) - 4; ++x)
        atlas.Put(r.left + x, r.bottom - 2, kPlumLight);
}

// Medals: gold, silver, bronze, each with its number, hung on a ribbon of the two disc colours.
void DrawPlaceMarks(Raster& atlas) {
    constexpr Rgb kMetal[3] = {kGold, kSilver, kBronze};
    for (int32_t k = 0; k < 3; ++k) {
        const draw::RECT r = atlas::PlaceMark(k);
        Layers l;
        l.AddOutlined(Polygon({{9, 20}, {15, 22}, {11, 31}, {8, 28.5}, {5, 30}}), kDiscFace[1], kInk, 1.0);
        l.AddOutlined(Polygon({{23, 20}, {17, 22}, {21, 31}, {24, 28.5}, {27, 30}}), kDiscFace[0], kInk, 1.0);
        l.AddOutlined(Circle(16, 14, 12.5), Mix(kMetal[k], kInk, 0.25), kInk, 1.3);
        l.Add(Circle(16, 14, 10.5), kMetal[k]);
        l.Add(Ellipse(11.5, 8.5, 3, 1.8), Mix(kMetal[k], kWhite, 0.6));
        const char digit = char('1' + k);
        const TextStyle style{10, 12, 2, 0, 0, kInk, std::nullopt};
        l.Add(
            [=](double x, double y, double) {
                return TextColourAt(std::string_view(&digit, 1), style, x - 11, y - 8).has_value();
            },
            Mix(kMetal[k], kInk, 0.75));
        // Over the panel's parchment, where the place marks always lie.
        PaintSmooth(atlas, r.left, r.top, Width(r), Height(r), kParchment,
                    [&](double x, double y) { return l.At(x, y); });
    }
}

// Digits and suffix are whole cells of parchment, the panel's own colour, so a row shows no boxes.
void DrawRankingCells(Raster& atlas) {
    const TextStyle digits{10, 12, 2, 0, 0, kDiscFace[1], std::nullopt};
    for (int32_t d = 0; d < 10; ++d) {
        const draw::RECT r = atlas::RankingDigit(d);
        for (int32_t y = r.top; y < r.bottom; ++y) {
            for (int32_t x = r.left; x < r.right; ++x)
                atlas.Put(x, y, kParchment);
        }
        const char digit = char('0' + d);
        DrawTextCentred(atlas, r.left, r.top, Width(r), Height(r), std::string_view(&digit, 1), digits);
    }
    const draw::RECT s = atlas::kRankingSuffix;
    for (int32_t y = s.top; y < s.bottom; ++y) {
        for (int32_t x = s.left; x < s.right; ++x)
            atlas.Put(x, y, kParchment);
    }
    DrawTextCentred(atlas, s.left, s.top, Width(s), Height(s), "PT",
                    TextStyle{6, 12, 2, 2, 0, kPlum, std::nullopt});
}

}  // namespace

Raster DrawRankingAtlas() {
    Raster atlas(256, 256, kTransparent);
    DrawMascot(atlas, atlas::MascotMood(0), MascotPose::Calm);
    DrawMascot(atlas, atlas::MascotMood(1), MascotPose::Worried);
    DrawMascot(atlas, atlas::MascotMood(2), MascotPose::Alarmed);
    DrawMascot(atlas, atlas::MascotEvent(1), MascotPose::Rousing);
    DrawMascot(atlas, atlas::MascotEvent(2), MascotPose::Charging);
    DrawMascot(atlas, atlas::MascotEvent(3), MascotPose::Casting);
    DrawMascot(atlas, atlas::kMascotHold, MascotPose::Hold);
    DrawPanel(atlas);
    DrawTitle(atlas);
    DrawPlaceMarks(atlas);
    DrawRankingCells(atlas);
    return atlas;
}
