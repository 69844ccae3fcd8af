// The tests' one writer of valid game files: bitmaps and sounds the game's verdict accepts, and every file of
// the game's lists below a directory.
#pragma once

#include <cstdint>
#include <string>

struct TestColour {
    uint8_t r, g, b;
};

// The picture every test bitmap shows: at (x, y), counted from the top row, the colour of palette entry
// (x + 2y) % 256, entry k being (k, 255 - k, 128); no colour of it is pure black.
TestColour TestColourAt(int32_t x, int32_t y);

// A Windows bitmap of width x height showing that picture, bottom-up: 24 bits per pixel, or 8 with the
// 256-entry palette.
std::string BitmapBytes(int32_t width, int32_t height, int32_t bits = 24);

// Mono 16-bit PCM at 22050 Hz: a square tone of the given samples, amplitude and half period.
std::string WaveBytes(uint32_t samples = 64, int16_t amplitude = 3000, uint32_t halfPeriod = 4);

// Every atlas (256 x 256) and sound effect of the game's lists, as the game names them with '/' for '\',
// below dir.
void WriteGameFiles(const std::string& dir);
