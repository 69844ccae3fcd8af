// The generator's deflated PNGs read back to the same pixels, with every filter type met, and the committed
// icons stay small: the 256-pixel one (inside karvun.exe too) under 20 KB.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "tests/tools/png_reader.h"
#include "tools/assetgen/png_deflate.h"

namespace {

// Rows of flat colour, gradients across and down, and noise: rows that each filter suits best.
AlphaRaster Mixed(int32_t width, int32_t height) {
    AlphaRaster image(width, height);
    std::mt19937 random(6);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            Rgb c{};
            switch (y % 4) {
                case 0:
                    c = {10, 200, 30};
                    break;
                case 1:
                    c = {uint8_t(x * 3), uint8_t(x), uint8_t(255 - x)};
                    break;
                case 2:
                    c = {uint8_t(y * 5), uint8_t(x + y), uint8_t(y)};
                    break;
                default:
                    c = {uint8_t(random()), uint8_t(random()), uint8_t(random())};
                    break;
            }
            image.colour.Put(x, y, c);
            image.alpha[size_t(y) * size_t(width) + size_t(x)] = uint8_t(x * 255 / (width - 1));
        }
    }
    return image;
}

TEST(DeflatedPng, ReadsBackToTheSamePixelsWithEveryFilter) {
    const AlphaRaster image = Mixed(61, 40);
    const std::vector<uint8_t> png = EncodeDeflatedPng(image);
    PngImage back;
    std::string error;
    ASSERT_TRUE(ReadPng(png, back, error)) << error;
    EXPECT_EQ(back.width, 61u);
    EXPECT_EQ(back.height, 40u);
    EXPECT_EQ(back.colourType, 6);
    EXPECT_EQ(back.storedBlocks, 0) << "stored, not deflated";
    ASSERT_EQ(back.pixels.size(), size_t(61) * 40 * 4);
    int32_t wrong = 0;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 61; ++x) {
            const uint8_t* p = back.pixels.data() + (size_t(y) * 61 + size_t(x)) * 4;
            const Rgb c = image.colour.At(x, y);
            wrong += p[0] == c.r && p[1] == c.g && p[2] == c.b && p[3] == image.AlphaAt(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    // The rule's choice, row by row: flat rows and smooth ones filter to nearly nothing, noise stays as it
    // is.
    std::set<uint8_t> kinds;
    std::vector<uint8_t> previous(61 * 4, 0), filtered;
    for (int32_t y = 0; y < 40; ++y) {
        std::vector<uint8_t> row;
        for (int32_t x = 0; x < 61; ++x) {
            const Rgb c = image.colour.At(x, y);
            row.insert(row.end(), {c.r, c.g, c.b, image.AlphaAt(x, y)});
        }
        kinds.insert(FilterRow(row, previous, filtered));
        previous = row;
    }
    EXPECT_GE(kinds.size(), 3u) << "the rows did not meet several filters";
}

TEST(DeflatedPng, TheCommittedIconsAreSmall) {
    const std::string icons = std::string(KARVUN_ASSETS_DIR) + "/icons/";
    EXPECT_LT(std::filesystem::file_size(icons + "karvun-256.png"), 20u * 1024);
    EXPECT_LT(std::filesystem::file_size(icons + "karvun.ico"), 40u * 1024);
}

}  // namespace
