// The one palette of the game's artwork. The two disc colours differ strongly in lightness (a light cream and
// a dark navy), the board is a mid-tone teal between them, and the special discs add shapes, not only hues.
#pragma once

#include "tools/assetgen/raster.h"

namespace palette {

constexpr Rgb kInk{18, 18, 28};  // our "black": pure black would be transparent
constexpr Rgb kScreenGrey{192, 192, 192};

// Disc colour 0 and colour 1, with their light, shaded and rim tones. The board's teal lies at the middle of
// their lightness: each face, and each tone of its bevel, stands at least 3:1 in luminance contrast from the
// board, so that a disc of either colour reads at a glance on any screen.
constexpr Rgb kDiscFace[2] = {{248, 240, 212}, {26, 30, 76}};
constexpr Rgb kDiscLight[2] = {{255, 253, 240}, {38, 46, 106}};
constexpr Rgb kDiscShade[2] = {{228, 214, 172}, {14, 16, 44}};
constexpr Rgb kDiscRim[2] = {{122, 100, 58}, {8, 8, 22}};
constexpr Rgb kDiscSide{158, 152, 142};  // the disc's edge, seen while it turns
constexpr Rgb kDiscSideShade{112, 108, 104};
// A stone's mortar: a grey as far in luminance from either face as the board is (3:1 or more from both), so
// the seams between its cobbles show on a stone of either colour.
constexpr Rgb kMortar{128, 124, 118};

// The board cells.
constexpr Rgb kBoard{78, 134, 118};
constexpr Rgb kBoardLight{96, 154, 136};
constexpr Rgb kBoardShade{64, 114, 100};
constexpr Rgb kBoardDimple{70, 124, 109};
constexpr Rgb kBoardLine{38, 80, 70};

// Accents of the special discs (hues told apart by colour-blind eyes too).
constexpr Rgb kSky{92, 186, 238};
constexpr Rgb kOrange{242, 124, 32};
constexpr Rgb kYellow{246, 222, 70};
constexpr Rgb kPurple{208, 98, 170};
constexpr Rgb kGreen{32, 178, 128};
constexpr Rgb kWhite{250, 250, 246};

// Frames and panels.
constexpr Rgb kPlum{72, 60, 104};
constexpr Rgb kPlumLight{136, 120, 174};
constexpr Rgb kPlumDark{42, 34, 64};
constexpr Rgb kParchment{238, 232, 212};
constexpr Rgb kStripFace{36, 40, 58};
constexpr Rgb kStripGhost{50, 56, 78};
constexpr Rgb kStripEdge{200, 200, 214};
constexpr Rgb kStripDigit{255, 214, 90};

// Medals of the three places.
constexpr Rgb kGold{236, 192, 64};
constexpr Rgb kSilver{198, 204, 214};
constexpr Rgb kBronze{204, 132, 76};

// The mascot.
constexpr Rgb kMascotBody{240, 130, 102};
constexpr Rgb kMascotShade{214, 100, 80};
constexpr Rgb kMascotBelly{252, 204, 174};
constexpr Rgb kMascotCheek{246, 104, 118};
constexpr Rgb kMouth{120, 30, 40};
constexpr Rgb kTongue{236, 96, 110};

}  // namespace palette
