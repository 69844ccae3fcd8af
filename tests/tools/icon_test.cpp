// The committed desktop icons: PNGs of the icon theme's sizes with smoothed transparent edges, each drawn at
// its size from the one icon art, and a Windows icon file holding four of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/tools/png_reader.h"
#include "tools/assetgen/bmp_file.h"
#include "tools/assetgen/byte_order.h"

namespace {

const std::string kIcons = std::string(KARVUN_ASSETS_DIR) + "/icons/";
constexpr uint32_t kSizes[] = {16, 32, 48, 64, 128, 256};

std::vector<uint8_t> Bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadFileBytes(path, bytes, error)) << error;
    return bytes;
}

// The icons are deflated; a build without zlib (the Windows one) cannot read their pixels.
#ifdef KARVUN_PNG_INFLATE
#define SKIP_WITHOUT_INFLATE()
#else
#define SKIP_WITHOUT_INFLATE() GTEST_SKIP() << "this build has no zlib to inflate the icons"
#endif

PngImage LoadIcon(uint32_t size) {
    const std::string path = kIcons + "karvun-" + std::to_string(size) + ".png";
    PngImage image;
    std::string error;
    EXPECT_TRUE(ReadPng(Bytes(path), image, error)) << path << ": " << error;
    return image;
}

// The RGBA of pixel (x, y) of a decoded RGBA PNG.
const uint8_t* Pixel(const PngImage& image, uint32_t x, uint32_t y) {
    return image.pixels.data() + (size_t(y) * image.width + x) * 4;
}

class IconPng : public ::testing::TestWithParam<uint32_t> {};

TEST_P(IconPng, IsAnRgbaPngOfItsSizeWithTransparentCorners) {
    SKIP_WITHOUT_INFLATE();
    const uint32_t size = GetParam();
    const PngImage image = LoadIcon(size);
    EXPECT_EQ(image.width, size);
    EXPECT_EQ(image.height, size);
    EXPECT_EQ(image.bitDepth, 8);
    EXPECT_EQ(image.colourType, 6) << "RGBA";
    ASSERT_EQ(image.pixels.size(), size_t(size) * size * 4);
    // The rounded corners are left out, the middle is covered, the edge is smoothed.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {size - 1, 0u}, {0u, size - 1}, {size - 1, size - 1}})
        EXPECT_LT(Pixel(image, x, y)[3], 128) << "corner " << x << ", " << y;
    EXPECT_EQ(Pixel(image, size / 2, size / 2)[3], 255);
    int32_t partial = 0, clear = 0;
    for (uint32_t y = 0; y < size; ++y) {
        for (uint32_t x = 0; x < size; ++x) {
            const uint8_t a = Pixel(image, x, y)[3];
            partial += a > 0 && a < 255 ? 1 : 0;
            clear += a == 0 ? 1 : 0;
        }
    }
    EXPECT_GE(partial, 4) << "partly covered pixels";
    if (size >= 32) {
        EXPECT_GE(clear, 4) << "wholly transparent pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconPng, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<uint32_t>& p) { return std::to_string(p.param); });

// The colour of a block of pixels as the eye averages it: premultiplied by coverage.
std::array<double, 4> BlockMean(const PngImage& image, uint32_t left, uint32_t top, uint32_t side) {
    std::array<double, 4> sum{};
    for (uint32_t y = top; y < top + side; ++y) {
        for (uint32_t x = left; x < left + side; ++x) {
            const uint8_t* p = Pixel(image, x, y);
            for (int32_t c = 0; c < 3; ++c)
                sum[size_t(c)] += p[c] * p[3] / 255.0;
            sum[3] += p[3];
        }
    }
    for (double& v : sum)
        v /= double(side) * side;
    return sum;
}

// Seen at 16 pixels every size shows the same picture; yet no size is a smaller one enlarged: each is drawn
// at its own size.
TEST(IconPngs, AreOneArtDrawnAtEachSize) {
    SKIP_WITHOUT_INFLATE();
    const PngImage small = LoadIcon(16);
    for (uint32_t size : kSizes) {
        if (size == 16) continue;
        const PngImage big = LoadIcon(size);
        const uint32_t side = size / 16;
        double difference = 0;
        for (uint32_t y = 0; y < 16; ++y) {
            for (uint32_t x = 0; x < 16; ++x) {
                const std::array<double, 4> mean = BlockMean(big, x * side, y * side, side);
                const std::array<double, 4> here = BlockMean(small, x, y, 1);
                for (size_t c = 0; c < 4; ++c)
                    difference += std::fabs(mean[c] - here[c]);
            }
        }
        EXPECT_LT(difference / (16 * 16 * 4), 8.0)
            << "mean difference at 16 pixels of the " << size << " icon";
    }
    // An enlarged picture repeats each pixel in 2 x 2 blocks; a picture drawn at its size has edges and
    // shading that cut through such blocks all along its outlines.
    for (uint32_t size : kSizes) {
        const PngImage image = LoadIcon(size);
        int32_t cut = 0;
        for (uint32_t y = 0; y < size; y += 2) {
            for (uint32_t x = 0; x < size; x += 2) {
                const uint8_t* p = Pixel(image, x, y);
                for (const auto& [dx, dy] : {std::pair{1u, 0u}, {0u, 1u}, {1u, 1u}}) {
                    if (!std::equal(p, p + 4, Pixel(image, x + dx, y + dy))) {
                        ++cut;
                        break;
                    }
                }
            }
        }
        EXPECT_GE(cut, int32_t(2 * size)) << "2 x 2 blocks of differing pixels in the " << size << " icon";
    }
}

// The Windows icon: its directory lists 16, 32, 48 and 256 pixels, 32 bits each, in pieces that lie one after
// the other inside the file; the small ones are bitmaps of the PNGs' pixels with a mask of their transparent
// pixels, the 256 one is the 256 PNG itself.
TEST(WindowsIcon, HoldsTheFourSizesOfTheIconFiles) {
    SKIP_WITHOUT_INFLATE();
    const std::vector<uint8_t> ico = Bytes(kIcons + "karvun.ico");
    ASSERT_GE(ico.size(), 6u + 4 * 16);
    EXPECT_EQ(GetLe16(ico, 0), 0u);
    EXPECT_EQ(GetLe16(ico, 2), 1u) << "an icon";
    ASSERT_EQ(GetLe16(ico, 4), 4u) << "entries";
    const uint32_t wanted[4] = {16, 32, 48, 256};
    uint32_t next = 6 + 4 * 16;
    for (uint32_t i = 0; i < 4; ++i) {
        const size_t e = 6 + 16 * size_t(i);
        const uint32_t size = wanted[i];
        EXPECT_EQ(ico[e] == 0 ? 256u : ico[e], size) << "width of entry " << i;
        EXPECT_EQ(ico[e + 1] == 0 ? 256u : ico[e + 1], size) << "height of entry " << i;
        EXPECT_EQ(ico[e + 2], 0) << "palette of entry " << i;
        EXPECT_EQ(GetLe16(ico, e + 4), 1u) << "planes of entry " << i;
        EXPECT_EQ(GetLe16(ico, e + 6), 32u) << "bits of entry " << i;
        const uint32_t length = GetLe32(ico, e + 8);
        const uint32_t offset = GetLe32(ico, e + 12);
        EXPECT_EQ(offset, next) << "entry " << i << " follows the one before";
        ASSERT_LE(uint64_t(offset) + length, ico.size()) << "entry " << i;
        next = offset + length;
        const std::vector<uint8_t> body(ico.begin() + offset, ico.begin() + offset + length);
        const PngImage png = LoadIcon(size);
        if (size == 256) {
            EXPECT_EQ(body, Bytes(kIcons + "karvun-256.png"));
            continue;
        }
        ASSERT_EQ(GetLe32(body, 0), 40u) << "BITMAPINFOHEADER of entry " << i;
        EXPECT_EQ(GetLe32(body, 4), size);
        EXPECT_EQ(GetLe32(body, 8), 2 * size) << "the colours and the mask";
        EXPECT_EQ(GetLe16(body, 12), 1u);
        EXPECT_EQ(GetLe16(body, 14), 32u);
        EXPECT_EQ(GetLe32(body, 16), 0u) << "BI_RGB";
        const uint32_t maskRow = (size + 31) / 32 * 4;
        ASSERT_EQ(body.size(), 40 + size * size * 4 + maskRow * size) << "entry " << i;
        int32_t wrong = 0;
        for (uint32_t y = 0; y < size; ++y) {
            const size_t row = 40 + size_t(size - 1 - y) * size * 4;  // bottom-up
            const size_t mask = 40 + size_t(size) * size * 4 + size_t(size - 1 - y) * maskRow;
            for (uint32_t x = 0; x < size; ++x) {
                const uint8_t* p = Pixel(png, x, y);
                const uint8_t* q = body.data() + row + x * 4;
                wrong += q[0] == p[2] && q[1] == p[1] && q[2] == p[0] && q[3] == p[3] ? 0 : 1;
                const bool masked = (body[mask + x / 8] & (0x80u >> (x % 8))) != 0;
                wrong += masked == (p[3] == 0) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels or mask bits of entry " << i << " unlike the " << size << " PNG";
    }
    EXPECT_EQ(next, ico.size()) << "nothing after the last entry";
}

}  // namespace
