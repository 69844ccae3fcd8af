// The board atlas: discs in their flip frames, the cell tile, the next-panel frame, labels, title prompts and
// the score strip, each drawn into its rectangle of the atlas map.
#include <cmath>

#include "draw/atlas_map.h"
#include "game/board.h"
#include "tools/assetgen/artwork.h"
#include "tools/assetgen/disc_art.h"
#include "tools/assetgen/layers.h"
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

void DrawDiscs(Raster& atlas) {
    for (int32_t kind = CellKind::Plain; kind <= CellKind::Stone; ++kind) {
        for (int32_t frame = 0; frame < 5; ++frame) {
            const draw::RECT r = atlas::Disc(kind, frame);
            // Smoothed against the cell tile's face, which every disc is drawn on.
            PaintSmooth(atlas, r.left, r.top, Width(r), Height(r), kBoard,
                        [&](double x, double y) { return DiscImageAt(kind, frame, x, y); });
        }
    }
}

// Rows and columns 0 and 33 are the border line that a tile shares with its neighbours on the 33-pixel pitch,
// so they are the same colour all round; inside, a one-pixel bevel.
Rgb CellTileAt(int32_t x, int32_t y) {
    constexpr int32_t kLast = 33;
    if (x == 0 || y == 0 || x == kLast || y == kLast) return kBoardLine;
    if (x == 1 || y == 1) return kBoardLight;
    if (x == kLast - 1 || y == kLast - 1) return kBoardShade;
    return kBoard;
}

void DrawCellTile(Raster& atlas) {
    const draw::RECT r = atlas::kCellTile;
    for (int32_t y = 0; y < Height(r); ++y) {
        for (int32_t x = 0; x < Width(r); ++x)
            atlas.Put(r.left + x, r.top + y, CellTileAt(x, y));
    }
}

// The frame is drawn at (320, 30) over slots whose discs lie at (323, 33) and (323, 66): in the frame's own
// coordinates the discs' centres are (19, 19) and (19, 52). A round hole over each disc, a little larger than
// the disc, lets it show.
constexpr double kHoleX = 19.0;
constexpr double kHoleY[2] = {19.0, 52.0};
constexpr double kHoleRadius = 15.1;

std::optional<Rgb> NextFrameAt(double x, double y) {
    const double w = Width(atlas::kNextFrame);
    const double h = Height(atlas::kNextFrame);
    if (!InRoundRect(x, y, 0, 0, w, h, 3)) return std::nullopt;
    double nearest = 1e9;
    for (double hy : kHoleY)
        nearest = std::fmin(nearest, std::hypot(x - kHoleX, y - hy));
    if (nearest <= kHoleRadius) return std::nullopt;
    if (nearest <= kHoleRadius + 1.2) return kPlumDark;  // the hole's inner edge
    if (!InRoundRect(x, y, 1, 1, w - 1, h - 1, 2)) return kPlumDark;
    if (x < 2 || y < 2) return kPlumLight;
    if (x > w - 2 || y > h - 2) return kPlumDark;
    return kPlum;
}

void DrawNextFrame(Raster& atlas) {
    const draw::RECT r = atlas::kNextFrame;
    PaintHard(atlas, r.left, r.top, Width(r), Height(r), NextFrameAt);
}

// A tab and a banner: the upper label a small cream tab, the lower a navy banner with the game's name.
void DrawLabels(Raster& atlas) {
    const draw::RECT up = atlas::kUpperLabel;
    PaintHard(atlas, up.left, up.top, Width(up), Height(up), [&](double x, double y) -> std::optional<Rgb> {
        if (!InRoundRect(x, y, 0, 2, Width(up), Height(up), 3)) return std::nullopt;
        if (!InRoundRect(x, y, 1, 3, Width(up) - 1, Height(up) - 1, 2)) return kDiscFace[1];
        return kDiscFace[0];
    });
    DrawTextCentred(atlas, up.left, up.top + 2, Width(up), Height(up) - 2, "DISC",
                    TextStyle{5, 7, 1, 2, 3, kDiscFace[1], std::nullopt});

    const draw::RECT low = atlas::kLowerLabel;
    PaintHard(atlas, low.left, low.top, Width(low), Height(low),
              [&](double x, double y) -> std::optional<Rgb> {
                  if (!InRoundRect(x, y, 0, 0, Width(low), Height(low), 4)) return std::nullopt;
                  if (!InRoundRect(x, y, 1, 1, Width(low) - 1, Height(low) - 1, 3)) return kInk;
                  return kDiscFace[1];
              });
    DrawTextCentred(atlas, low.left, low.top, Width(low), Height(low), "KARVUN",
                    TextStyle{10, 12, 2, 4, 6, kDiscFace[0], std::nullopt});
}

// The prompt blinks between the two disc colours, as if it turned over.
void DrawTitlePrompts(Raster& atlas) {
    for (int32_t i = 0; i < 2; ++i) {
        const draw::RECT r = atlas::kTitlePrompt[i];
        const Rgb ink = i == 0 ? kDiscFace[1] : kDiscFace[0];
        const Rgb outline = i == 0 ? kDiscFace[0] : kDiscFace[1];
        DrawTextCentred(atlas, r.left, r.top, Width(r), Height(r), "PUSH SPACE",
                        TextStyle{10, 12, 2, 2, 6, ink, outline, 1.0});
    }
}

// The score strip: a dark display with a light rim. Every piece between the ends has the same first and last
// column, so the strip joins without a seam whatever digits stand side by side.
Rgb StripBackground(double y) {
    if (y < 1 || y > 31) return kInk;
    if (y < 3 || y > 29) return kStripEdge;
    return kStripFace;
}

TextStyle StripDigitStyle(Rgb ink) {
    return TextStyle{12, 22, 4, 0, 0, ink, std::nullopt};
}

void DrawStripCell(Raster& atlas, const draw::RECT& r, char digit) {
    PaintHard(atlas, r.left, r.top, Width(r), Height(r), [&](double x, double y) -> std::optional<Rgb> {
        // An unlit "8" behind every place, as on a segment display.
        const double gx = x - 2;
        const double gy = y - 5;
        if (digit != ' ' && TextColourAt(std::string_view(&digit, 1), StripDigitStyle(kStripDigit), gx, gy)) {
            return kStripDigit;
        }
        if (TextColourAt("8", StripDigitStyle(kStripGhost), gx, gy)) return kStripGhost;
        return StripBackground(y);
    });
}

void DrawScoreStrip(Raster& atlas) {
    DrawStripCell(atlas, atlas::kScoreBlank, ' ');
    for (int32_t d = 0; d < 10; ++d)
        DrawStripCell(atlas, atlas::ScoreDigit(d), char('0' + d));
    // The ends: rounded caps with the rim running round them, and a small disc pair on the lead.
    for (int32_t end = 0; end < 2; ++end) {
        const draw::RECT r = end == 0 ? atlas::kScoreLead : atlas::kScoreTail;
        const double w = Width(r);
        PaintHard(atlas, r.left, r.top, Width(r), Height(r), [&](double x, double y) -> std::optional<Rgb> {
            const double ox = end == 0 ? x : w - x;  // distance from the strip's outer end
            const double left = 0;
            const double right = 2 * w;  // the cap's rounding lies wholly in this piece
            if (!InRoundRect(ox, y, left, 0, right, 32, 8)) return std::nullopt;
            if (!InRoundRect(ox, y, left + 1, 1, right, 31, 7)) return kInk;
            if (!InRoundRect(ox, y, left + 3, 3, right, 29, 5)) return kStripEdge;
            if (end == 0) {
                if (InCircle(x, y, 9.5, 12.5, 4.5))
                    return InCircle(x, y, 9.5, 12.5, 3.5) ? kDiscFace[0] : kInk;
                if (InCircle(x, y, 9.5, 20.5, 4.5))
                    return InCircle(x, y, 9.5, 20.5, 3.5) ? kDiscLight[1] : kInk;
            }
            return kStripFace;
        });
    }
}

}  // namespace

Raster DrawBoardAtlas() {
    Raster atlas(256, 256, kTransparent);
    DrawDiscs(atlas);
    DrawCellTile(atlas);
    DrawNextFrame(atlas);
    DrawLabels(atlas);
    DrawTitlePrompts(atlas);
    DrawScoreStrip(atlas);
    return atlas;
}
