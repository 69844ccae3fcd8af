// The one verdict on the game's bitmap and sound files, reached from the file's header before any decoder
// sees it. Every back end loads only what it accepts, so the simulator and the game agree on every file, and
// a file that passes can be loaded and played.
#pragma once

#include <cstdint>

enum class BitmapVerdict {
    Accepted,   // a complete 256 x 256 Windows bitmap the back ends can load
    NotFound,   // missing, not a regular file, unreadable, cut short, or no bitmap the back ends load
    WrongSize,  // a bitmap whose header gives another size; its pixels are never read
};

// The side every atlas has.
inline constexpr int32_t kAtlasSide = 256;

// Checks a Windows bitmap: uncompressed (or with the usual bit fields), 1, 4, 8, 16, 24 or 32 bits per pixel,
// every row of pixels present, every palette index inside the palette. side is the size it must have;
// width and height receive the size stored in the header whenever it could be read.
BitmapVerdict CheckBitmapFile(const char* path, int32_t side, int32_t* width, int32_t* height);

// Checks a WAV file: PCM of 8 or 16 bits, mono or stereo, 8 to 192 kHz, its whole data present, from
// 1 millisecond to 30 seconds long. True when the sound can be loaded and played.
bool CheckSoundFile(const char* path);
