// The artwork generator's pictures: the two atlases, the window icon and the desktop icons.
#pragma once

#include "tools/assetgen/raster.h"

// 256 x 256, pure black wherever the atlas map has no rectangle.
Raster DrawBoardAtlas();
Raster DrawRankingAtlas();
// 32 x 32 without transparency, for the window.
Raster DrawWindowIcon();
// The desktop icon, size x size pixels, drawn at that size with smoothed, partly transparent edges.
AlphaRaster DrawIcon(int32_t size);
