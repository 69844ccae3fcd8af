// One frame of the simulator's sprite trace, and the screen it draws.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "formats/trace_format.h"
#include "tools/assetgen/raster.h"

// "D TEX SL ST SW SH X Y": texture, source left, top, width, height, destination left, top.
using SpriteLine = trace::SpriteLine;

// Reads the trace of `karvun-sim --trace --sprites`: a frame's line starts with its number, and the sprite
// lines of that frame follow it; the summary line starts with "end". Collects the sprites of the frame asked
// for. Returns false with error set (naming the line) on a malformed sprite line or when the frame is
// missing.
bool ReadFrameSprites(std::istream& in, int64_t frame, std::vector<SpriteLine>& sprites, std::string& error);

// Reads texture t of the game's list (kTextureFiles) from the directory dir with the game's own decoder, so
// that the tool draws exactly the bitmaps the game accepts, with the colours the game gives them. False, with
// error naming the file and the game's verdict, for any file the game would refuse.
bool LoadAtlas(const std::string& dir, int32_t texture, Raster& atlas, std::string& error);

// Draws the sprites in order onto a 640 x 480 screen cleared to light grey, as the game's sprite batch does:
// a sprite wholly off the screen is skipped, pure-black texels are transparent, everything is clipped to the
// screen. atlases[t] is texture t; a texture number with no atlas draws nothing.
Raster ComposeFrame(const std::vector<SpriteLine>& sprites, const Raster* atlases, int32_t atlasCount);
