// The committed atlases follow the drawing conventions: size and format, pictures in every rectangle of the
// atlas map and pure black elsewhere, opaque discs and digits, a see-through next panel, seamless panel
// bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/atlas_map.h"
#include "game/game_files.h"
#include "tests/tools/contrast.h"
#include "tools/assetgen/bmp_file.h"
#include "tools/assetgen/byte_order.h"
#include "tools/assetgen/disc_shape.h"

namespace {

const std::string kAssets = std::string(KARVUN_ASSETS_DIR) + "/";

int32_t Width(const draw::RECT& r) {
    return r.right - r.left;
}
int32_t Height(const draw::RECT& r) {
    return r.bottom - r.top;
}

bool IsBlack(Rgb c) {
    return c == kTransparent;
}

std::vector<draw::RECT> BoardRectangles() {
    std::vector<draw::RECT> list;
    for (int32_t kind = 1; kind <= 6; ++kind) {
        for (int32_t face = 0; face < 5; ++face)
            list.push_back(atlas::Disc(kind, face));
    }
    list.insert(list.end(), {atlas::kCellTile, atlas::kNextFrame, atlas::kUpperLabel, atlas::kLowerLabel,
                             atlas::kTitlePrompt[0], atlas::kTitlePrompt[1], atlas::kScoreLead,
                             atlas::kScoreBlank, atlas::kScoreTail});
    for (int32_t d = 0; d < 10; ++d)
        list.push_back(atlas::ScoreDigit(d));
    return list;
}

std::vector<draw::RECT> RankingRectangles() {
    std::vector<draw::RECT> list;
    for (int32_t m = 0; m < 3; ++m)
        list.push_back(atlas::MascotMood(m));
    for (int32_t j = 1; j <= 3; ++j)
        list.push_back(atlas::MascotEvent(j));
    list.push_back(atlas::kMascotHold);
    for (int32_t band = 0; band < 3; ++band) {
        list.push_back(atlas::PanelLeft(band));
        list.push_back(atlas::PanelRight(band));
    }
    list.push_back(atlas::kRankingTitle);
    for (int32_t k = 0; k < 3; ++k)
        list.push_back(atlas::PlaceMark(k));
    for (int32_t d = 0; d < 10; ++d)
        list.push_back(atlas::RankingDigit(d));
    list.push_back(atlas::kRankingSuffix);
    return list;
}

bool Inside(const draw::RECT& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

class AtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int32_t i = 0; i < 2; ++i) {
            std::string error;
            loaded[i] = LoadBmp(kAssets + RelativePath(kNames[i]), atlases[i], error);
            errors[i] = error;
        }
    }
    void SetUp() override {
        for (int32_t i = 0; i < 2; ++i)
            ASSERT_TRUE(loaded[i]) << errors[i];
    }
    static const Raster& Board() { return atlases[0]; }
    static const Raster& Ranking() { return atlases[1]; }

    static constexpr const char* const* kNames = kTextureFiles;
    static inline Raster atlases[2];
    static inline bool loaded[2] = {false, false};
    static inline std::string errors[2];
};

TEST_F(AtlasTest, FilesAre24BitUncompressedBottomUp256By256) {
    for (const char* name : kTextureFiles) {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(ReadFileBytes(kAssets + RelativePath(name), bytes, error)) << error;
        EXPECT_EQ(GetLe32(bytes, 14), 40u) << name << ": BITMAPINFOHEADER";
        EXPECT_EQ(int32_t(GetLe32(bytes, 18)), 256) << name;
        EXPECT_EQ(int32_t(GetLe32(bytes, 22)), 256) << name << ": a positive height, rows bottom-up";
        EXPECT_EQ(GetLe16(bytes, 28), 24u) << name;
        EXPECT_EQ(GetLe32(bytes, 30), 0u) << name << ": BI_RGB";
        EXPECT_EQ(bytes.size(), 54u + 256u * 256u * 3u) << name;
    }
}

TEST_F(AtlasTest, EveryRectangleOfTheMapShowsSomething) {
    const std::vector<draw::RECT> lists[2] = {BoardRectangles(), RankingRectangles()};
    for (int32_t i = 0; i < 2; ++i) {
        for (const draw::RECT& r : lists[i]) {
            int32_t visible = 0;
            for (int32_t y = r.top; y < r.bottom; ++y) {
                for (int32_t x = r.left; x < r.right; ++x)
                    visible += IsBlack(atlases[i].At(x, y)) ? 0 : 1;
            }
            // At least a tenth of the rectangle: a stray texel is not a picture.
            EXPECT_GE(visible, Width(r) * Height(r) / 10)
                << kNames[i] << " rectangle (" << r.left << ", " << r.top << ", " << Width(r) << ", "
                << Height(r) << ")";
        }
    }
}

TEST_F(AtlasTest, EverythingOutsideTheMapIsPureBlack) {
    const std::vector<draw::RECT> lists[2] = {BoardRectangles(), RankingRectangles()};
    for (int32_t i = 0; i < 2; ++i) {
        int32_t stray = 0;
        for (int32_t y = 0; y < 256; ++y) {
            for (int32_t x = 0; x < 256; ++x) {
                bool mapped = false;
                for (const draw::RECT& r : lists[i])
                    mapped = mapped || Inside(r, x, y);
                if (!mapped && !IsBlack(atlases[i].At(x, y))) {
                    if (++stray <= 5)
                        ADD_FAILURE() << kNames[i] << ": texel (" << x << ", " << y << ") is not black";
                }
            }
        }
        EXPECT_EQ(stray, 0) << kNames[i];
    }
}

// Inside each disc's silhouette (a pixel whose centre lies 1.5 pixels or more within the disc's outline, in
// the frame's squeezed shape) nothing may be transparent: the disc would show a hole.
TEST_F(AtlasTest, DiscsHaveNoHoles) {
    for (int32_t kind = 1; kind <= 6; ++kind) {
        for (int32_t face = 0; face < 5; ++face) {
            const draw::RECT r = atlas::Disc(kind, face);
            int32_t inside = 0;
            for (int32_t y = 0; y < 32; ++y) {
                for (int32_t x = 0; x < 32; ++x) {
                    if (!disc_shape::InSilhouette(face, x + 0.5, y + 0.5, 1.5)) continue;
                    ++inside;
                    EXPECT_FALSE(IsBlack(Board().At(r.left + x, r.top + y)))
                        << "kind " << kind << " frame " << face << " at (" << x << ", " << y << ")";
                }
            }
            EXPECT_GT(inside, 40) << "kind " << kind << " frame " << face;
            // And a disc leaves the tile's border line free: its image's outer ring is transparent.
            for (int32_t k = 0; k < 32; ++k) {
                EXPECT_TRUE(
                    IsBlack(Board().At(r.left + k, r.top)) && IsBlack(Board().At(r.left + k, r.bottom - 1)) &&
                    IsBlack(Board().At(r.left, r.top + k)) && IsBlack(Board().At(r.right - 1, r.top + k)))
                    << "kind " << kind << " frame " << face << " touches its image's edge at " << k;
            }
        }
    }
}

// The frames 0 and 4 are the two colours: they must differ clearly in lightness, as must both from the board.
TEST_F(AtlasTest, DiscColoursDifferInLightnessFromEachOtherAndTheBoard) {
    auto luma = [](Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; };
    const double light = luma(Board().At(atlas::Disc(1, 0).left + 20, atlas::Disc(1, 0).top + 20));
    const double dark = luma(Board().At(atlas::Disc(1, 4).left + 20, atlas::Disc(1, 4).top + 20));
    const double board = luma(Board().At(atlas::kCellTile.left + 17, atlas::kCellTile.top + 17));
    EXPECT_GT(light - dark, 120.0);
    EXPECT_GT(light - board, 50.0);
    EXPECT_GT(board - dark, 40.0);
}

// The luminance of the disc image's texels whose centres lie between inset pixels within the disc's outline
// and insetEnd pixels within it (in the frame's squeezed shape), sorted.
std::vector<double> DiscLuminances(const Raster& board, int32_t kind, int32_t face, double inset,
                                   double insetEnd) {
    const draw::RECT r = atlas::Disc(kind, face);
    std::vector<double> list;
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            if (!disc_shape::InSilhouette(face, x + 0.5, y + 0.5, inset)) continue;
            if (disc_shape::InSilhouette(face, x + 0.5, y + 0.5, insetEnd)) continue;
            list.push_back(RelativeLuminance(board.At(r.left + x, r.top + y)));
        }
    }
    std::sort(list.begin(), list.end());
    return list;
}

double Median(const std::vector<double>& sorted) {
    return sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
}

// The share of the luminances that stand at least 3:1 from the reference.
double ShareAtThreeToOne(const std::vector<double>& list, double reference) {
    if (list.empty()) return 0.0;
    size_t n = 0;
    for (double l : list)
        n += ContrastRatio(l, reference) >= 3.0 ? 1 : 0;
    return double(n) / double(list.size());
}

constexpr double kWholeFace = 100.0;  // an inset no disc reaches: the whole face from the first inset on

// Every disc, in either colour, stands out from the cell it lies on by at least 3:1 in luminance contrast
// (WCAG): the ring along its edge (1.5 to 4 pixels in, where no symbol reaches) as a whole and in at least
// three texels of four, and a plain disc's whole face in nineteen texels of twenty.
TEST_F(AtlasTest, DiscFacesStandAtLeastThreeToOneFromTheCell) {
    const double cell = RelativeLuminance(Board().At(atlas::kCellTile.left + 17, atlas::kCellTile.top + 17));
    for (int32_t kind = 1; kind <= 6; ++kind) {
        for (int32_t face : {0, 4}) {
            const std::vector<double> ring = DiscLuminances(Board(), kind, face, 1.5, 4.0);
            ASSERT_GT(ring.size(), 150u);
            EXPECT_GE(ContrastRatio(Median(ring), cell), 3.0) << "kind " << kind << " frame " << face;
            if (kind != 6) {  // a stone's mortar crosses its edge; see the test below
                EXPECT_GE(ShareAtThreeToOne(ring, cell), 0.75) << "kind " << kind << " frame " << face;
            }
            const std::vector<double> whole = DiscLuminances(Board(), kind, face, 1.5, kWholeFace);
            if (kind == 1) {
                EXPECT_GE(ShareAtThreeToOne(whole, cell), 0.95) << "frame " << face;
            }
            if (kind == 6) {
                EXPECT_GE(ContrastRatio(Median(whole), cell), 3.0) << "stone frame " << face;
            }
        }
    }
}

// A stone is told apart from a plain disc of its colour by its mortar: at least a sixth of its face stands
// 3:1 or more from the plain disc's face, where the plain disc itself has next to nothing of the kind.
TEST_F(AtlasTest, StonesShowMortarThatPlainDiscsLack) {
    for (int32_t face : {0, 4}) {
        const std::vector<double> plain = DiscLuminances(Board(), 1, face, 1.5, kWholeFace);
        const std::vector<double> stone = DiscLuminances(Board(), 6, face, 1.5, kWholeFace);
        const double plainFace = Median(plain);
        EXPECT_GE(ShareAtThreeToOne(stone, plainFace), 1.0 / 6) << "frame " << face;
        EXPECT_LE(ShareAtThreeToOne(plain, plainFace), 0.02) << "frame " << face;
    }
}

// Each of the mascot's pictures lies wholly inside its 64 x 64 rectangle: its outermost ring of texels is
// transparent, so nothing of it (a halo, a sparkle) is cut off at the rectangle's edge.
TEST_F(AtlasTest, MascotPicturesStayInsideTheirRectangles) {
    std::vector<draw::RECT> frames{atlas::kMascotHold};
    for (int32_t m = 0; m < 3; ++m)
        frames.push_back(atlas::MascotMood(m));
    for (int32_t j = 1; j <= 3; ++j)
        frames.push_back(atlas::MascotEvent(j));
    for (const draw::RECT& r : frames) {
        int32_t touching = 0;
        for (int32_t k = 0; k < 64; ++k) {
            for (const auto& [x, y] : {std::pair{r.left + k, r.top}, std::pair{r.left + k, r.bottom - 1},
                                       std::pair{r.left, r.top + k}, std::pair{r.right - 1, r.top + k}})
                touching += IsBlack(Ranking().At(x, y)) ? 0 : 1;
        }
        EXPECT_EQ(touching, 0) << "mascot picture at (" << r.left << ", " << r.top << ")";
    }
}

// Tiles overlap by one pixel on the 33-pixel pitch: the shared line must look the same from either tile.
TEST_F(AtlasTest, CellTileBorderIsTheSameOnOppositeSides) {
    const draw::RECT r = atlas::kCellTile;
    for (int32_t k = 0; k < 34; ++k) {
        EXPECT_EQ(Board().At(r.left + k, r.top), Board().At(r.left + k, r.bottom - 1)) << "column " << k;
        EXPECT_EQ(Board().At(r.left, r.top + k), Board().At(r.right - 1, r.top + k)) << "row " << k;
    }
    for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x)
            ASSERT_FALSE(IsBlack(Board().At(x, y))) << x << ", " << y;
    }
}

// The frame lies at (320, 30) over discs drawn at (323, 33) and (323, 66): wherever such a disc has a visible
// texel, the frame must be transparent.
TEST_F(AtlasTest, NextFrameLeavesTheDiscsVisible) {
    const draw::RECT frame = atlas::kNextFrame;
    const int32_t discY[2] = {33, 66};
    int32_t covered = 0;
    for (int32_t face : {0, 4}) {
        const draw::RECT disc = atlas::Disc(1, face);
        for (int32_t slot = 0; slot < 2; ++slot) {
            for (int32_t y = 0; y < 32; ++y) {
                for (int32_t x = 0; x < 32; ++x) {
                    if (IsBlack(Board().At(disc.left + x, disc.top + y))) continue;
                    const int32_t fx = 323 + x - 320;
                    const int32_t fy = discY[slot] + y - 30;
                    ASSERT_TRUE(fx < Width(frame) && fy < Height(frame));
                    if (!IsBlack(Board().At(frame.left + fx, frame.top + fy))) ++covered;
                }
            }
        }
    }
    EXPECT_EQ(covered, 0) << "texels of the next-panel discs hidden by the frame";
}

// Every piece of the score strip between its ends has the same first and last column, and so do the lead's
// last and the tail's first: any sequence of digits and blanks joins without a seam.
TEST_F(AtlasTest, ScoreStripPiecesJoinWithoutSeams) {
    std::vector<draw::RECT> middle{atlas::kScoreBlank};
    for (int32_t d = 0; d < 10; ++d)
        middle.push_back(atlas::ScoreDigit(d));
    const draw::RECT lead = atlas::kScoreLead;
    const draw::RECT tail = atlas::kScoreTail;
    for (int32_t y = 0; y < 32; ++y) {
        const Rgb edge = Board().At(lead.right - 1, lead.top + y);
        for (const draw::RECT& r : middle) {
            EXPECT_EQ(Board().At(r.left, r.top + y), edge) << "piece at " << r.left << ", row " << y;
            EXPECT_EQ(Board().At(r.right - 1, r.top + y), edge) << "piece at " << r.left << ", row " << y;
        }
        EXPECT_EQ(Board().At(tail.left, tail.top + y), edge) << "tail, row " << y;
    }
}

// The score's digit places are solid cells: not a single transparent texel, so the strip never shows through.
TEST_F(AtlasTest, DigitCellsAreOpaque) {
    struct Cells {
        int32_t atlas;
        std::vector<draw::RECT> rects;
    };
    Cells cells[2] = {{0, {atlas::kScoreBlank}}, {1, {atlas::kRankingSuffix}}};
    for (int32_t d = 0; d < 10; ++d) {
        cells[0].rects.push_back(atlas::ScoreDigit(d));
        cells[1].rects.push_back(atlas::RankingDigit(d));
    }
    for (const Cells& c : cells) {
        for (const draw::RECT& r : c.rects) {
            int32_t black = 0;
            for (int32_t y = r.top; y < r.bottom; ++y) {
                for (int32_t x = r.left; x < r.right; ++x)
                    black += IsBlack(atlases[c.atlas].At(x, y)) ? 1 : 0;
            }
            EXPECT_EQ(black, 0) << kNames[c.atlas] << " cell at " << r.left << ", " << r.top;
        }
    }
}

// The ranking panel as the game stitches it: 7 bands at y 130, 162, ..., 290 and 320, each a left piece at
// x 320 and a right piece at x 480. Records for each screen pixel which texel of the panel image it shows.
struct Stitched {
    static constexpr int32_t kLeft = 320, kTop = 130, kWidth = 300, kHeight = 222;
    int32_t col[kHeight][kWidth];
    int32_t row[kHeight][kWidth];
};

Stitched StitchPanel() {
    Stitched s{};
    for (auto& line : s.col) {
        for (int32_t& c : line)
            c = -1;
    }
    const int32_t bandY[7] = {130, 162, 194, 226, 258, 290, 320};
    const int32_t bandOf[7] = {0, 1, 1, 1, 1, 1, 2};
    const draw::RECT image = atlas::kPanelImage;
    for (int32_t b = 0; b < 7; ++b) {
        for (int32_t piece = 0; piece < 2; ++piece) {
            const draw::RECT src = piece == 0 ? atlas::PanelLeft(bandOf[b]) : atlas::PanelRight(bandOf[b]);
            const int32_t dx = piece == 0 ? 320 : 480;
            for (int32_t y = 0; y < Height(src); ++y) {
                for (int32_t x = 0; x < Width(src); ++x) {
                    const int32_t sx = dx + x - Stitched::kLeft;
                    const int32_t sy = bandY[b] + y - Stitched::kTop;
                    if (sx < 0 || sy < 0 || sx >= Stitched::kWidth || sy >= Stitched::kHeight) continue;
                    s.col[sy][sx] = src.left + x - image.left;
                    s.row[sy][sx] = src.top + y - image.top;
                }
            }
        }
    }
    return s;
}

// Continuity: where two neighbouring screen pixels come from texels that are not neighbours in the image (a
// seam), the pixel after the seam must equal the texel that follows the one before it in the image. Then
// the stitched panel looks exactly as if the image had been drawn wider and taller in one piece.
TEST_F(AtlasTest, RankingPanelBandsJoinSeamlessly) {
    static const Stitched s = StitchPanel();
    const draw::RECT image = atlas::kPanelImage;
    auto texel = [&](int32_t c, int32_t r) { return Ranking().At(image.left + c, image.top + r); };
    int32_t seams = 0, faults = 0;
    for (int32_t y = 0; y < Stitched::kHeight; ++y) {
        for (int32_t x = 0; x < Stitched::kWidth; ++x) {
            ASSERT_GE(s.col[y][x], 0) << "the stitched panel leaves a gap at " << x << ", " << y;
            if (x + 1 < Stitched::kWidth && s.col[y][x + 1] != s.col[y][x] + 1) {
                ++seams;
                if (texel(s.col[y][x] + 1, s.row[y][x]) != texel(s.col[y][x + 1], s.row[y][x + 1])) ++faults;
            }
            if (y + 1 < Stitched::kHeight && s.row[y + 1][x] != s.row[y][x] + 1) {
                ++seams;
                if (texel(s.col[y][x], s.row[y][x] + 1) != texel(s.col[y + 1][x], s.row[y + 1][x])) ++faults;
            }
        }
    }
    EXPECT_GT(seams, 0);  // the stitching has seams to check: one column and six rows
    EXPECT_EQ(faults, 0) << "of " << seams << " seam pixels";
}

// The ranking digits and suffix are drawn on the panel at y 188 + 55k, digits at x 396..540, the suffix at
// 560: their cells' borders must be the colour of the panel beneath, or each digit would sit in a box.
TEST_F(AtlasTest, RankingCellsMatchThePanelBeneath) {
    static const Stitched s = StitchPanel();
    const draw::RECT image = atlas::kPanelImage;
    auto panelAt = [&](int32_t sx, int32_t sy) {
        const int32_t x = sx - Stitched::kLeft, y = sy - Stitched::kTop;
        return Ranking().At(image.left + s.col[y][x], image.top + s.row[y][x]);
    };
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t y = 188 + 55 * k;
        // Every digit in every place (the last one the suffix).
        for (int32_t n = 0; n <= 100; ++n) {
            const bool suffix = n == 100;
            const draw::RECT cell = suffix ? atlas::kRankingSuffix : atlas::RankingDigit(n % 10);
            const int32_t x = suffix ? 560 : 540 - 16 * (n / 10);
            for (int32_t t = 0; t < 16; ++t) {
                EXPECT_EQ(Ranking().At(cell.left + t, cell.top), panelAt(x + t, y));
                EXPECT_EQ(Ranking().At(cell.left + t, cell.bottom - 1), panelAt(x + t, y + 15));
                EXPECT_EQ(Ranking().At(cell.left, cell.top + t), panelAt(x, y + t));
                EXPECT_EQ(Ranking().At(cell.right - 1, cell.top + t), panelAt(x + 15, y + t));
            }
        }
    }
}

}  // namespace
