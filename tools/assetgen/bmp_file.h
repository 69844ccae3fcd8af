// Reading and writing 24-bit uncompressed Windows bitmaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/raster.h"

// A BITMAPINFOHEADER bitmap, bottom-up rows of BGR triples padded to four bytes.
std::vector<uint8_t> EncodeBmp(const Raster& image);

// Accepts 24-bit uncompressed bitmaps, bottom-up or top-down. On failure returns false and says why in error.
bool DecodeBmp(const std::vector<uint8_t>& bytes, Raster& image, std::string& error);

// Whole-file helpers; the error names the file.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
bool LoadBmp(const std::string& path, Raster& image, std::string& error);
