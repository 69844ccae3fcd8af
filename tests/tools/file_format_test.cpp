// The bitmap, PNG and WAV reading and writing that the generator, the screenshot tool and these tests rely
// on.
#include <gtest/gtest.h>

#include "tests/tools/png_reader.h"
#include "tools/assetgen/bmp_file.h"
#include "tools/assetgen/byte_order.h"
#include "tools/assetgen/png_file.h"
#include "tools/assetgen/wav_file.h"

namespace {

// Widths 1 to 5 give every row padding from 0 to 3 bytes.
TEST(BmpFile, RoundTripsEveryRowPadding) {
    for (int32_t w = 1; w <= 5; ++w) {
        Raster image(w, 3, kTransparent);
        for (int32_t y = 0; y < 3; ++y) {
            // Each channel follows a different rule, so swapped channels, rows or columns change
            // the pixels compared below.
            for (int32_t x = 0; x < w; ++x)
                image.Put(x, y, Rgb{uint8_t(10 * x + 1), uint8_t(20 * y + 2), uint8_t(x + y)});
        }
        const std::vector<uint8_t> bytes = EncodeBmp(image);
        // Each row is rounded up to a multiple of four bytes: at width 2, 6 bytes become 8, and
        // three rows after the 54 header bytes make 78.
        EXPECT_EQ(bytes.size(), 54u + 3u * ((uint32_t(w) * 3u + 3u) & ~3u)) << "width " << w;
        Raster back;
        std::string error;
        ASSERT_TRUE(DecodeBmp(bytes, back, error)) << error;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, 3);
        EXPECT_EQ(back.pixels, image.pixels) << "width " << w;
    }
}

TEST(BmpFile, StoresRowsBottomUpInBlueGreenRedOrder) {
    Raster image(1, 2, kTransparent);
    image.Put(0, 0, Rgb{1, 2, 3});  // top
    image.Put(0, 1, Rgb{4, 5, 6});  // bottom
    const std::vector<uint8_t> bytes = EncodeBmp(image);
    ASSERT_EQ(bytes.size(), 54u + 8u);
    // The bottom row (4, 5, 6) comes first, as blue, green, red and one zero byte that pads three
    // bytes to four.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 54, bytes.end())),
              (std::vector<uint8_t>{6, 5, 4, 0, 3, 2, 1, 0}));
}

TEST(BmpFile, ReadsTopDownRowsToo) {
    Raster image(1, 2, kTransparent);
    image.Put(0, 0, Rgb{1, 2, 3});
    image.Put(0, 1, Rgb{4, 5, 6});
    std::vector<uint8_t> bytes = EncodeBmp(image);
    // A negative height: the first stored row is the top one.
    const std::vector<uint8_t> flipped{3, 2, 1, 0, 6, 5, 4, 0};
    // Only the pixel bytes after the 54-byte header are replaced, with the rows in the opposite
    // order to the one EncodeBmp wrote.
    std::copy(flipped.begin(), flipped.end(), bytes.begin() + 54);
    const uint32_t minusTwo = uint32_t(-2);
    // The height lies at offset 22, low byte first, so -2 is written as FE FF FF FF. Header and
    // rows must change together, or the picture would come back upside down.
    for (int32_t i = 0; i < 4; ++i)
        bytes[size_t(22 + i)] = uint8_t(minusTwo >> (8 * i));
    Raster back;
    std::string error;
    ASSERT_TRUE(DecodeBmp(bytes, back, error)) << error;
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(BmpFile, RefusesWhatItCannotRead) {
    // Each case below spoils one thing in a copy of this valid file, so a refusal can only come
    // from that change.
    const std::vector<uint8_t> good = EncodeBmp(Raster(4, 4, Rgb{9, 9, 9}));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases{{"empty", {}},
                            {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 10)}};
    std::vector<uint8_t> notBm = good;
    notBm[0] = 'X';
    cases.push_back({"no BM", notBm});
    std::vector<uint8_t> bits32 = good;
    // Offset 28 holds the bits per pixel, low byte first; the pixel data stays as it was for 24
    // bits.
    bits32[28] = 32;
    cases.push_back({"32 bits", bits32});
    std::vector<uint8_t> rle = good;
    // Offset 30 holds the compression method, where 0 means plain rows.
    rle[30] = 1;
    cases.push_back({"compressed", rle});
    for (const Case& c : cases) {
        Raster image;
        std::string error;
        EXPECT_FALSE(DecodeBmp(c.bytes, image, error)) << c.what;
        // A refusal must also say why, so returning false with an empty message fails too.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// RGBA: the colour and the coverage of every pixel come back, with no premultiplying; RGB pictures stay RGB.
TEST(PngFile, StoresCoverageBesideTheColours) {
    AlphaRaster image(5, 3);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            image.colour.Put(x, y, Rgb{uint8_t(40 * x), uint8_t(70 * y), 200});
            // The largest value is 60 * 4 + 2 = 242, so nothing wraps in a byte. Pixel (0, 0) has
            // coverage 0 but blue 200: premultiplied colours would come back as 0 there and fail
            // the comparison.
            image.alpha[size_t(y * 5 + x)] = uint8_t(60 * x + y);
        }
    }
    PngImage back;
    std::string error;
    ASSERT_TRUE(ReadPng(EncodePng(image), back, error)) << error;
    EXPECT_EQ(back.colourType, 6);
    ASSERT_EQ(back.pixels.size(), 5u * 3u * 4u);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            const uint8_t* p = back.pixels.data() + size_t(y * 5 + x) * 4;
            EXPECT_EQ((std::vector<uint8_t>(p, p + 4)),
                      (std::vector<uint8_t>{uint8_t(40 * x), uint8_t(70 * y), 200, uint8_t(60 * x + y)}))
                << x << ", " << y;
        }
    }
    // The same PngImage is used again; ReadPng resets it once the signature matches, so nothing of
    // the RGBA picture is left in it.
    ASSERT_TRUE(ReadPng(EncodePng(image.colour), back, error)) << error;
    EXPECT_EQ(back.colourType, 2);
    EXPECT_EQ(back.pixels.size(), 5u * 3u * 3u);
}

TEST(WavFile, RoundTripsAndSkipsUnknownChunks) {
    Wave wave;
    wave.sampleRate = 44100;
    wave.channels = 1;
    wave.bitsPerSample = 16;
    // Both signs and values near the ends of the 16-bit range are here, so a lost sign or swapped
    // bytes would show.
    wave.samples = {0, 1, -1, 32000, -32000, 7};
    std::vector<uint8_t> bytes = EncodeWav(wave);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    // A "LIST" chunk of odd size (padded) between "fmt " and "data", as other tools write them.
    const std::vector<uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where "data" begins: 12 bytes of RIFF header, then 8 + 16 of "fmt ". The list
    // chunk states 3 bytes but takes up 4, so a reader that steps by the stated size alone lands
    // on the padding byte and misses "data".
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    Wave back;
    std::string error;
    ASSERT_TRUE(DecodeWav(bytes, back, error)) << error;
    EXPECT_EQ(back.sampleRate, 44100u);
    EXPECT_EQ(back.channels, 1u);
    EXPECT_EQ(back.samples, wave.samples);
}

TEST(WavFile, RefusesWhatItCannotRead) {
    Wave wave{44100, 1, 16, {1, 2, 3}};
    const std::vector<uint8_t> good = EncodeWav(wave);
    std::vector<uint8_t> eightBit = good;
    // Offset 34 holds the bits per sample.
    eightBit[34] = 8;
    std::vector<uint8_t> notPcm = good;
    // Offset 20 holds the format tag, which is 1 for PCM.
    notPcm[20] = 3;  // IEEE float
    std::vector<uint8_t> noRiff = good;
    noRiff[0] = 'X';
    // The data chunk still states 6 bytes while only 4 are left, so the last sample is missing.
    const std::vector<uint8_t> cut(good.begin(), good.end() - 2);
    for (const auto& bytes : {eightBit, notPcm, noRiff, cut}) {
        Wave back;
        std::string error;
        EXPECT_FALSE(DecodeWav(bytes, back, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
