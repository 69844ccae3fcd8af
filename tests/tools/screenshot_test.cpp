// The screenshot tool: reading the atlases as the game does, picking a frame's sprites out of the trace,
// drawing them as the sprite batch does, and writing a PNG that a reader can take apart again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/game_files.h"
#include "tests/support/game_assets.h"
#include "tests/support/scratch_dir.h"
#include "tools/assetgen/bmp_file.h"
#include "tools/assetgen/byte_order.h"
#include "tools/assetgen/png_file.h"
#include "tools/screenshot/sprite_frame.h"

namespace {

// Three frames, 0 to 2. A frame's line starts with its number, and the D lines after it are its
// sprites: texture, source left, top, width, height, then screen x and y. Frame 1 has two sprites,
// so a reader that stops early or runs on into the next frame is caught.
const char* const kTrace =
    "0 0 0 0 0 4 0 110 0,0,0,0,0,1 4 - 0,0,0 ...\n"
    "D 0 1 2 3 4 5 6\n"
    "1 0 0 0 0 4 0 110 0,0,0,0,0,2 5 - 0,0,0 ...\n"
    "D 1 10 20 30 40 50 60\n"
    "D 0 0 0 8 8 -3 470\n"
    "2 0 0 0 0 4 0 110 0,0,0,0,0,3 6 - 0,0,0 ...\n"
    "D 0 9 9 9 9 9 9\n"
    "end 3 0 0 0,0,0 0 6\n";

TEST(ReadFrameSprites, TakesTheSpriteLinesThatFollowTheFramesLine) {
    struct Case {
        int64_t frame;
        // Two entries per sprite, so the length also checks how many sprites were read: {1, 10, 0,
        // 0} is texture 1 from left 10, then texture 0 from left 0.
        std::vector<int32_t> firstFields;  // texture and source left of each sprite
    };
    const Case cases[] = {{0, {0, 1}}, {1, {1, 10, 0, 0}}, {2, {0, 9}}};
    for (const Case& c : cases) {
        // Reading uses up the stream, so each case starts again from a new one.
        std::istringstream in(kTrace);
        std::vector<SpriteLine> sprites;
        std::string error;
        ASSERT_TRUE(ReadFrameSprites(in, c.frame, sprites, error)) << error;
        std::vector<int32_t> fields;
        for (const SpriteLine& s : sprites)
            fields.insert(fields.end(), {s.texture, s.left});
        EXPECT_EQ(fields, c.firstFields) << "frame " << c.frame;
    }
    std::istringstream in(kTrace);
    std::vector<SpriteLine> sprites;
    std::string error;
    ASSERT_TRUE(ReadFrameSprites(in, 1, sprites, error));
    ASSERT_EQ(sprites.size(), 2u);
    // All seven fields of one sprite, in the order of the line; the x of -3 shows that a sprite's
    // place may be negative.
    const SpriteLine& s = sprites[1];
    EXPECT_EQ((std::vector<int32_t>{s.texture, s.left, s.top, s.width, s.height, s.x, s.y}),
              (std::vector<int32_t>{0, 0, 0, 8, 8, -3, 470}));
}

TEST(ReadFrameSprites, ReportsMissingFramesAndBadLines) {
    struct Case {
        const char* trace;
        int64_t frame;
        const char* message;
    };
    const Case cases[] = {
        {kTrace, 3, "frame 3 is not in the trace"},
        {"0 0\nD 0 1 2 3 4 5\n", 0, "line 2: a sprite line needs 7 numbers"},
        {"0 0\nD 0 1 2 3 4 5 x\n", 0, "line 2: bad sprite line"},
        {"0 0\nD 0 1 2 3 4 5 6 7\n", 0, "line 2: bad sprite line"},
        {"0 0\nwhat\n", 0, "line 2: neither a frame line nor a sprite line"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.trace);
        std::vector<SpriteLine> sprites;
        std::string error;
        EXPECT_FALSE(ReadFrameSprites(in, c.frame, sprites, error)) << c.message;
        // Searching backwards from position 0 can match only at the start: the error must begin
        // with the message and may say more after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

// The atlases at each depth the game takes that the asset generator's reader, 24 bits only, does not: the
// tool must show what the game shows.
TEST(LoadAtlas, ReadsBothAtlasesWithTheGamesDecoderAt24And8Bits) {
    // The same colours are expected at both depths.
    for (const int32_t bits : {24, 8}) {
        SCOPED_TRACE(::testing::Message() << bits << " bits");
        const ScratchDir dir("atlas");
        for (const char* name : kTextureFiles)
            dir.Write(RelativePath(name), BitmapBytes(256, 256, bits));
        for (int32_t t = 0; t < kTextureCount; ++t) {
            Raster atlas;
            std::string error;
            ASSERT_TRUE(LoadAtlas(dir.path(), t, atlas, error)) << error;
            ASSERT_EQ(atlas.width, 256);
            ASSERT_EQ(atlas.height, 256);
            // Counted rather than checked one by one: a wrong decoder gives one failure, not up to
            // 65536.
            int32_t wrong = 0;
            for (int32_t y = 0; y < 256; ++y) {
                for (int32_t x = 0; x < 256; ++x) {
                    const TestColour c = TestColourAt(x, y);
                    wrong += atlas.At(x, y) == Rgb{c.r, c.g, c.b} ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0) << "texels unlike the file's, texture " << t;
        }
    }
}

TEST(LoadAtlas, TheCommittedAtlasesReadAsTheGeneratorWroteThem) {
    for (int32_t t = 0; t < kTextureCount; ++t) {
        Raster game;
        Raster written;
        std::string error;
        ASSERT_TRUE(LoadAtlas(KARVUN_ASSETS_DIR, t, game, error)) << error;
        ASSERT_TRUE(
            LoadBmp(std::string(KARVUN_ASSETS_DIR) + "/" + RelativePath(kTextureFiles[t]), written, error))
            << error;
        // Compared inside EXPECT_TRUE, so that a difference names the file and does not print
        // pixels.
        EXPECT_TRUE(game.pixels == written.pixels) << kTextureFiles[t];
    }
}

TEST(LoadAtlas, RefusesWhatTheGameRefusesNamingTheFile) {
    // The 255 x 256 bitmap is whole and fails on its size alone, with a message of its own. The
    // one cut to 3000 bytes has too few for 256 x 256 texels even at 8 bits.
    const struct {
        const char* name;
        std::string bytes;  // empty: no file
        const char* message;
    } cases[] = {
        {"missing", "", ": missing, unreadable or no bitmap the game loads"},
        {"no bitmap", "not a bitmap at all", ": missing, unreadable or no bitmap the game loads"},
        {"255 x 256", BitmapBytes(255, 256), ": not 256 x 256 pixels"},
        {"cut short", BitmapBytes(256, 256).substr(0, 3000),
         ": missing, unreadable or no bitmap the game loads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir("atlas");
        // Texture 0 is good in each case, so the refusal can only come from texture 1, whose path
        // the error must give.
        dir.Write(RelativePath(kTextureFiles[0]), BitmapBytes(256, 256));
        if (!c.bytes.empty()) dir.Write(RelativePath(kTextureFiles[1]), c.bytes);
        Raster atlas;
        std::string error;
        EXPECT_FALSE(LoadAtlas(dir.path(), 1, atlas, error));
        EXPECT_EQ(error, dir.File(RelativePath(kTextureFiles[1])) + c.message);
    }
}

class ComposeFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Texture 0: a red 4 x 4 square with a pure-black texel at (1, 1); texture 1: all green.
        atlases[0] = Raster(8, 8, kTransparent);
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 4; ++x)
                atlases[0].Put(x, y, Rgb{200, 0, 0});
        }
        // After the fill, which would otherwise paint over the hole.
        atlases[0].Put(1, 1, kTransparent);
        // No black texel here: where this texture is drawn, every pixel of the sprite shows.
        atlases[1] = Raster(8, 8, Rgb{0, 200, 0});
    }
    Raster Draw(std::vector<SpriteLine> sprites) { return ComposeFrame(sprites, atlases, 2); }
    Raster atlases[2];
};

TEST_F(ComposeFrameTest, ClearsToLightGreyAndSkipsPureBlack) {
    const Raster screen = Draw({{0, 0, 0, 4, 4, 10, 20}});
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 480);
    EXPECT_EQ(screen.At(0, 0), (Rgb{192, 192, 192}));
    EXPECT_EQ(screen.At(10, 20), (Rgb{200, 0, 0}));
    // Source texel (1, 1) lands at (10 + 1, 20 + 1).
    EXPECT_EQ(screen.At(11, 21), (Rgb{192, 192, 192}));  // the black texel leaves the clear colour
    // Four pixels from x = 10 end at 13, so 14 is the first column beyond the sprite.
    EXPECT_EQ(screen.At(14, 20), (Rgb{192, 192, 192}));
}

TEST_F(ComposeFrameTest, LaterSpritesCoverEarlierOnes) {
    const Raster screen = Draw({{1, 0, 0, 4, 4, 10, 20}, {0, 0, 0, 4, 4, 10, 20}});
    EXPECT_EQ(screen.At(10, 20), (Rgb{200, 0, 0}));
    EXPECT_EQ(screen.At(11, 21), (Rgb{0, 200, 0}));  // the green one beneath shows through the black texel
}

// The visibility test is on the destination rectangle: right < 0, left > 640, bottom < 0 or top > 480 skips
// the sprite; one that only touches an edge is drawn (and clipped).
TEST_F(ComposeFrameTest, SkipsOnlySpritesWhollyOffTheScreen) {
    struct Case {
        int32_t x, y;    // the sprite's place, partly off the screen
        int32_t px, py;  // a screen pixel it colours
    };
    // Each 4 x 4 sprite has one row or column on the screen: from x = -3 it covers -3 to 0, and
    // from 639 only column 639 is left.
    const Case cases[] = {{-3, 100, 0, 100}, {639, 100, 639, 100}, {100, -3, 100, 0}, {100, 479, 100, 479}};
    for (const Case& c : cases) {
        EXPECT_EQ(Draw({{1, 0, 0, 4, 4, c.x, c.y}}).At(c.px, c.py), (Rgb{0, 200, 0})) << c.x << ", " << c.y;
    }
    // Wholly off: nothing anywhere.
    for (const auto& [x, y] :
         std::vector<std::pair<int32_t, int32_t>>{{-5, 0}, {641, 0}, {0, -5}, {0, 481}}) {
        // One step past the edge: x = -5 puts the right side at -1, and 641 is beyond 640. At -4
        // the right side would be 0, which is not skipped.
        const Raster screen = Draw({{1, 0, 0, 4, 4, x, y}});
        int32_t coloured = 0;
        for (const Rgb& p : screen.pixels)
            coloured += p == Rgb{192, 192, 192} ? 0 : 1;
        EXPECT_EQ(coloured, 0) << x << ", " << y;
    }
}

TEST_F(ComposeFrameTest, SourceOutsideTheAtlasAndUnknownTexturesDrawNothing) {
    // The first source covers texels 6 to 9 of an 8 x 8 atlas: 6 and 7 are black there, 8 and 9
    // lie outside. The second names texture 5 where there are two.
    const Raster screen = Draw({{0, 6, 6, 4, 4, 0, 0}, {5, 0, 0, 4, 4, 20, 20}});
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(screen.At(x, y), (Rgb{192, 192, 192}));
            EXPECT_EQ(screen.At(20 + x, 20 + y), (Rgb{192, 192, 192}));
        }
    }
}

TEST(PngChecksums, MatchKnownValues) {
    const std::string iend = "IEND";
    // The CRC that ends every PNG: an IEND chunk has no data, so its CRC covers the type alone.
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(iend.data()), iend.size()), 0xAE426082u);
    const std::string wiki = "Wikipedia";
    // The low half is 1 plus the sum of the bytes, 920 or 0x0398; the high half is the sum of the
    // running low halves, 0x11E6.
    EXPECT_EQ(Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
}

// PNG's numbers and zlib's Adler-32 have the high byte first: 00 00 00 C8 is 200. The caller must
// make sure that four bytes follow at; nothing is checked here. The casts come before the shifts,
// since a high byte shifted as an int could reach the sign bit.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// Takes the file apart: chunks with their CRCs, the zlib stream's stored blocks and Adler-32, the scanlines.
TEST(PngFile, DecodesBackToThePixels) {
    // Wide enough that the scanlines need more than one stored block of 65535 bytes.
    Raster image(200, 120, kTransparent);
    // Every pixel gets a colour of its own, as x and y both fit a byte, so swapped axes, channels
    // or rows show up.
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x)
            image.Put(x, y, Rgb{uint8_t(x), uint8_t(y), uint8_t(x ^ y)});
    }
    const std::vector<uint8_t> png = EncodePng(image);
    ASSERT_EQ((std::vector<uint8_t>(png.begin(), png.begin() + 8)),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    std::vector<std::string> types;
    std::vector<uint8_t> idat;
    for (size_t at = 8; at < png.size();) {
        // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC; the length counts
        // the data only.
        const uint32_t length = Be32(png, at);
        const std::string type(png.begin() + long(at + 4), png.begin() + long(at + 8));
        types.push_back(type);
        // The CRC covers type and data but not the length field, hence the start at at + 4 and the
        // length + 4 bytes.
        EXPECT_EQ(Crc32(png.data() + at + 4, length + 4), Be32(png, at + 8 + length)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(Be32(png, at + 8), 200u);
            EXPECT_EQ(Be32(png, at + 12), 120u);
            // Bit depth 8 and, in the next byte, colour type 2: red, green and blue without alpha.
            EXPECT_EQ(png[at + 16], 8);
            EXPECT_EQ(png[at + 17], 2);
        }
        if (type == "IDAT")
            idat.insert(idat.end(), png.begin() + long(at + 8), png.begin() + long(at + 8 + length));
        // IHDR has 13 data bytes, so the chunk after it starts at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Two header bytes and four of Adler-32 are the least a zlib stream has around its blocks.
    ASSERT_GE(idat.size(), 6u);
    EXPECT_EQ((uint32_t(idat[0]) * 256 + idat[1]) % 31, 0u) << "zlib header check";
    std::vector<uint8_t> raw;
    size_t at = 2;
    int32_t blocks = 0;
    for (bool last = false; !last;) {
        // Bit 0 marks the last block and bits 1 and 2 give its type, 0 for stored. A stored
        // block's data starts and ends on whole bytes, so the next header is again at a byte's
        // start.
        last = (idat[at] & 1) != 0;
        EXPECT_EQ(idat[at] & 6, 0) << "a stored block";
        // Deflate has the low byte first, unlike the chunk fields. The length is followed by its
        // complement, so the two XOR to 0xFFFF.
        const uint32_t len = GetLe16(idat, at + 1);
        EXPECT_EQ(len ^ GetLe16(idat, at + 3), 0xFFFFu);
        raw.insert(raw.end(), idat.begin() + long(at + 5), idat.begin() + long(at + 5 + len));
        at += 5 + len;
        ++blocks;
    }
    EXPECT_GT(blocks, 1);
    // Past the last block, at points to the checksum, which covers the unpacked bytes, filter
    // bytes included.
    EXPECT_EQ(Be32(idat, at), Adler32(raw.data(), raw.size()));
    // 120 rows of 601 bytes are 72120, more than one block holds; the loops below index raw
    // relying on this size.
    ASSERT_EQ(raw.size(), size_t(120 * (1 + 200 * 3)));
    for (int32_t y = 0; y < 120; ++y) {
        const size_t row = size_t(y) * (1 + 200 * 3);
        // Filter type 0 leaves the bytes as they are, so they compare directly with the image.
        ASSERT_EQ(raw[row], 0) << "filter type of row " << y;
        for (int32_t x = 0; x < 200; ++x) {
            // Pixel (2, 1) starts at 601 + 1 + 6 = 608.
            const size_t p = row + 1 + size_t(x) * 3;
            ASSERT_EQ((Rgb{raw[p], raw[p + 1], raw[p + 2]}), image.At(x, y)) << x << ", " << y;
        }
    }
}

}  // namespace
