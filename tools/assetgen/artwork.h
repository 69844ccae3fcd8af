// The artwork generator's pictures: the two atlases and the window icon.
#pragma once

#include "tools/assetgen/raster.h"

// 256 x 256, pure black wherever the atlas map has no rectangle.
Raster DrawBoardAtlas();
Raster DrawRankingAtlas();
Raster DrawWindowIcon();
