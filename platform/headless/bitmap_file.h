// Checks a Windows bitmap file the way a loader would read it, without keeping its pixels.
#pragma once

#include <cstdint>

namespace headless {

// True when path holds a complete, uncompressed (or bit-field) Windows bitmap; width and height as stored.
bool ReadBitmapSize(const char* path, int32_t* width, int32_t* height);

}  // namespace headless
