// The shared bitmap decoder against the shared verdict: every crafted bitmap the verdict accepts decodes to
// the picture it was made from, and every one it refuses the decoder refuses with the same verdict.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/asset_files/asset_check.h"
#include "platform/asset_files/bitmap_decode.h"
#include "tests/support/test_file.h"

namespace {

// Small pictures: the decoder and the verdict take the side they must have, and a 5-pixel row needs padding
// at every depth.
constexpr int32_t kSide = 5;

// Colours every depth holds exactly, 5-5-5 and 5-6-5 included, pure black and colours a step from it among
// them: widening must keep black black and never make a colour black.
const Rgb24 kColours[] = {{0, 0, 0}, {255, 255, 255}, {8, 16, 255}, {255, 8, 0}, {0, 0, 8}};

// The picture's colour index at (x, y), counted from the top row; no two rows of it are the same for the
// two colours of a 1-bit picture either, so a picture turned upside down shows.
uint32_t IndexAt(int32_t x, int32_t y, uint32_t colours) {
    return static_cast<uint32_t>(x * x + 3 * y + x * y + y / 2) % colours;
}

struct Crafted {
    const char* name;
    uint32_t bits;
    uint32_t infoSize = 40;
    uint32_t compression = 0;  // 3: bit fields
    uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    uint32_t used = 0;  // palette entries stored; 0: as many as the bits address
    bool topDown = false;
};

uint32_t ColoursOf(const Crafted& c) {
    if (c.bits == 1) return 2;
    return 5;
}

// A 5-bit or 6-bit channel of the colours above.
uint32_t Narrow(uint8_t value, int bits) {
    return static_cast<uint32_t>(value >> (8 - bits));
}

uint32_t PackedPixel(const Crafted& c, const Rgb24& colour) {
    const bool sixGreen = c.compression == 3 && c.green == 0x07E0;
    if (c.bits == 16)
        return sixGreen ? Narrow(colour.r, 5) << 11 | Narrow(colour.g, 6) << 5 | Narrow(colour.b, 5)
                        : Narrow(colour.r, 5) << 10 | Narrow(colour.g, 5) << 5 | Narrow(colour.b, 5);
    return 0xA5000000u | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;  // top byte ignored
}

std::vector<unsigned char> Bitmap(const Crafted& c) {
    const bool core = c.infoSize == 12;
    const uint32_t entries = c.bits <= 8 ? (c.used != 0 ? c.used : 1u << c.bits) : 0;
    const uint32_t entryBytes = core ? 3 : 4;
    const uint32_t masks = c.compression == 3 && c.infoSize == 40 ? 12 : 0;
    const uint32_t pixelOffset = 14 + c.infoSize + masks + entries * entryBytes;
    const uint32_t rowBytes = (kSide * c.bits + 31) / 32 * 4;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, pixelOffset + rowBytes * kSide);
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, c.infoSize);
    if (core) {
        Put16(out, kSide);
        Put16(out, kSide);
        Put16(out, 1);
        Put16(out, c.bits);
    } else {
        Put32(out, kSide);
        Put32(out, c.topDown ? static_cast<uint32_t>(-kSide) : kSide);
        Put16(out, 1);
        Put16(out, c.bits);
        Put32(out, c.compression);
        Put32(out, rowBytes * kSide);
        Put32(out, 2835);
        Put32(out, 2835);
        Put32(out, c.used);
        Put32(out, 0);
        if (c.infoSize > 40 || masks != 0) {
            Put32(out, c.red);
            Put32(out, c.green);
            Put32(out, c.blue);
        }
        if (c.infoSize > 52) Put32(out, c.alpha);
        out.resize(14 + c.infoSize + masks, 0);
    }
    // The palette holds the colours first, then a colour the picture never uses.
    for (uint32_t i = 0; i < entries; ++i) {
        const Rgb24 colour = i < ColoursOf(c) ? kColours[i] : Rgb24{12, 34, 56};
        out.insert(out.end(), {colour.b, colour.g, colour.r});
        if (!core) out.push_back(0);
    }
    for (int32_t stored = 0; stored < kSide; ++stored) {
        const int32_t y = c.topDown ? stored : kSide - 1 - stored;
        std::vector<unsigned char> row(rowBytes, 0);
        for (int32_t x = 0; x < kSide; ++x) {
            const uint32_t index = IndexAt(x, y, ColoursOf(c));
            const Rgb24 colour = kColours[index];
            const auto at = static_cast<size_t>(x) * c.bits / 8;
            if (c.bits <= 8) {
                const uint32_t shift = 8 - c.bits * (1 + static_cast<uint32_t>(x) % (8 / c.bits));
                row[at] = static_cast<unsigned char>(row[at] | index << shift);
            } else if (c.bits == 24) {
                row[at] = colour.b;
                row[at + 1] = colour.g;
                row[at + 2] = colour.r;
            } else {
                const uint32_t pixel = PackedPixel(c, colour);
                for (uint32_t byte = 0; byte < c.bits / 8; ++byte)
                    row[at + byte] = static_cast<unsigned char>(pixel >> (8 * byte));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

const Crafted kAccepted[] = {
    {.name = "1-bit palette", .bits = 1},
    {.name = "4-bit palette", .bits = 4},
    {.name = "8-bit palette", .bits = 8},
    {.name = "8-bit palette of 5 colours", .bits = 8, .used = 5},
    {.name = "4-bit palette of 5 colours, top-down", .bits = 4, .used = 5, .topDown = true},
    {.name = "8-bit core header", .bits = 8, .infoSize = 12},
    {.name = "1-bit core header", .bits = 1, .infoSize = 12},
    {.name = "24-bit bottom-up", .bits = 24},
    {.name = "24-bit top-down", .bits = 24, .topDown = true},
    {.name = "24-bit core header", .bits = 24, .infoSize = 12},
    {.name = "24-bit version 5 header", .bits = 24, .infoSize = 124},
    {.name = "16-bit plain (5-5-5)", .bits = 16},
    {.name = "16-bit 5-5-5 bit fields",
     .bits = 16,
     .compression = 3,
     .red = 0x7C00,
     .green = 0x03E0,
     .blue = 0x001F},
    {.name = "16-bit 5-6-5 bit fields",
     .bits = 16,
     .compression = 3,
     .red = 0xF800,
     .green = 0x07E0,
     .blue = 0x001F},
    {.name = "16-bit 5-6-5 in a version 4 header, top-down",
     .bits = 16,
     .infoSize = 108,
     .compression = 3,
     .red = 0xF800,
     .green = 0x07E0,
     .blue = 0x001F,
     .topDown = true},
    {.name = "32-bit plain", .bits = 32},
    {.name = "32-bit bit fields",
     .bits = 32,
     .compression = 3,
     .red = 0xFF0000,
     .green = 0xFF00,
     .blue = 0xFF},
    {.name = "32-bit bit fields with alpha in a version 3 header",
     .bits = 32,
     .infoSize = 56,
     .compression = 3,
     .red = 0xFF0000,
     .green = 0xFF00,
     .blue = 0xFF,
     .alpha = 0xFF000000},
};

TEST(BitmapDecode, EveryAcceptedBitmapDecodesToItsPicture) {
    for (const Crafted& c : kAccepted) {
        SCOPED_TRACE(c.name);
        const TestFile file(Bitmap(c));
        int32_t w = 0;
        int32_t h = 0;
        ASSERT_EQ(CheckBitmapFile(file.path(), kSide, &w, &h), BitmapVerdict::Accepted);
        DecodedBitmap bitmap;
        ASSERT_EQ(DecodeBitmapFile(file.path(), kSide, bitmap), BitmapVerdict::Accepted);
        ASSERT_EQ(bitmap.width, kSide);
        ASSERT_EQ(bitmap.height, kSide);
        ASSERT_EQ(bitmap.pixels.size(), size_t{kSide * kSide});
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x) {
                const Rgb24 want = kColours[IndexAt(x, y, ColoursOf(c))];
                const Rgb24 got = bitmap.At(x, y);
                EXPECT_TRUE(got == want)
                    << "(" << x << ", " << y << "): " << int{got.r} << " " << int{got.g} << " " << int{got.b}
                    << ", not " << int{want.r} << " " << int{want.g} << " " << int{want.b};
            }
    }
}

// A 16-bit channel between the colours above: widened by repeating its top bits, 1 becomes 8, 30 becomes
// 247, and the 6-bit green 1 becomes 4.
TEST(BitmapDecode, NarrowChannelsWidenByRepeatingTheirTopBits) {
    Crafted c{.name = "5-6-5", .bits = 16, .compression = 3, .red = 0xF800, .green = 0x07E0, .blue = 0x001F};
    std::vector<unsigned char> bytes = Bitmap(c);
    const size_t lastRow = bytes.size() - 12;  // bottom-up: the last row stored is the top row
    const uint32_t pixel = 1u << 11 | 1u << 5 | 30u;
    bytes[lastRow] = static_cast<unsigned char>(pixel);
    bytes[lastRow + 1] = static_cast<unsigned char>(pixel >> 8);
    const TestFile file(bytes);
    DecodedBitmap bitmap;
    ASSERT_EQ(DecodeBitmapFile(file.path(), kSide, bitmap), BitmapVerdict::Accepted);
    EXPECT_TRUE((bitmap.At(0, 0) == Rgb24{8, 4, 247}));
}

struct Refused {
    const char* name;
    Crafted base;
    std::function<void(std::vector<unsigned char>&)> change;
    BitmapVerdict verdict = BitmapVerdict::NotFound;
};

void Set16(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void Set32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    Set16(b, at, v & 0xFFFF);
    Set16(b, at + 2, v >> 16);
}

const Crafted k24{.name = "24-bit", .bits = 24};
const Crafted k8of5{.name = "8-bit of 5", .bits = 8, .used = 5};
const Crafted k565{
    .name = "5-6-5", .bits = 16, .compression = 3, .red = 0xF800, .green = 0x07E0, .blue = 0x1F};

TEST(BitmapDecode, EveryRefusedBitmapIsRefusedWithTheSameVerdict) {
    const Refused refused[] = {
        {"not a bitmap", k24, [](auto& b) { b[1] = 'A'; }},
        {"run-length compressed", k8of5, [](auto& b) { Set32(b, 30, 1); }},
        {"2 bits per pixel", k24, [](auto& b) { Set16(b, 28, 2); }},
        {"two planes", k24, [](auto& b) { Set16(b, 26, 2); }},
        {"an OS/2 header", k24, [](auto& b) { Set32(b, 14, 64); }},
        {"an index outside the palette", k8of5, [](auto& b) { b[b.size() - 4] = 5; }},
        {"more colours than 8 bits address", k8of5, [](auto& b) { Set32(b, 46, 257); }},
        {"the last row cut short", k24, [](auto& b) { b.pop_back(); }},
        {"pixels inside the palette", k8of5, [](auto& b) { Set32(b, 10, 14 + 40 + 4 * 4); }},
        {"unknown bit fields", k565,
         [](auto& b) {
             Set32(b, 54, 0x001F);
             Set32(b, 62, 0xF800);
         }},
        {"bit fields on 24 bits", k24, [](auto& b) { Set32(b, 30, 3); }},
        {"zero width", k24, [](auto& b) { Set32(b, 18, 0); }},
        {"another width", k24, [](auto& b) { Set32(b, 18, kSide + 1); }, BitmapVerdict::WrongSize},
        {"an absurd size", k24,
         [](auto& b) {
             Set32(b, 18, 32768);
             Set32(b, 22, 32768);
         },
         BitmapVerdict::WrongSize},
        {"the most negative height", k24, [](auto& b) { Set32(b, 22, 0x80000000u); }},
        {"nothing after the file header", k24, [](auto& b) { b.resize(18); }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        std::vector<unsigned char> bytes = Bitmap(r.base);
        r.change(bytes);
        const TestFile file(bytes);
        int32_t w = 0;
        int32_t h = 0;
        ASSERT_EQ(CheckBitmapFile(file.path(), kSide, &w, &h), r.verdict);
        DecodedBitmap bitmap;
        EXPECT_EQ(DecodeBitmapFile(file.path(), kSide, bitmap), r.verdict);
        EXPECT_TRUE(bitmap.pixels.empty());
    }
}

// Every header byte of a few bitmaps set to a few values: the decoder's verdict is the verdict each time, and
// what it accepts it decodes whole.
TEST(BitmapDecode, MutatedHeadersGetTheVerdictsVerdict) {
    const Crafted bases[] = {k24, k8of5, k565, {.name = "1-bit core", .bits = 1, .infoSize = 12}};
    int accepted = 0;
    int refused = 0;
    for (const Crafted& base : bases) {
        SCOPED_TRACE(base.name);
        const std::vector<unsigned char> original = Bitmap(base);
        TestFile file(original);
        const size_t headerEnd = 14 + base.infoSize + (base.compression == 3 ? 12 : 0);
        for (size_t at = 0; at < headerEnd; ++at)
            for (const int value : {0x00, 0x01, 0x05, 0x0C, 0x80, 0xFF}) {
                std::vector<unsigned char> bytes = original;
                bytes[at] = static_cast<unsigned char>(value);
                file.Write(bytes);
                int32_t w = 0;
                int32_t h = 0;
                const BitmapVerdict verdict = CheckBitmapFile(file.path(), kSide, &w, &h);
                DecodedBitmap bitmap;
                ASSERT_EQ(DecodeBitmapFile(file.path(), kSide, bitmap), verdict)
                    << "byte " << at << " = " << value;
                if (verdict == BitmapVerdict::Accepted) {
                    ASSERT_EQ(bitmap.pixels.size(), size_t{kSide * kSide});
                    ++accepted;
                } else {
                    ++refused;
                }
            }
    }
    // Both kinds are met, so the comparison above was made on each.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
