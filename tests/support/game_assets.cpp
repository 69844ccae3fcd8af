// Valid bitmaps and WAVs, written field by field, little-endian.
#include "tests/support/game_assets.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "game/game_files.h"
#include "platform/asset_files/asset_check.h"

namespace {

// Builds small but well-formed bitmaps and waves in memory and writes them under the names the
// game looks for. The Put functions append numbers low byte first, whatever the machine's own
// order, and the two builders use them to lay out headers whose sizes must agree with the data
// that follows. The bitmap's colours follow from the position alone, so a test can work out the
// pixel it should find.
void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// The first two components run in opposite directions, so no two of the 256 entries are alike.
TestColour PaletteEntry(uint32_t k) {
    return {static_cast<uint8_t>(k), static_cast<uint8_t>(255 - k), 128};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream buffers its output, so a failed write may show only when flushed; throwing here
    // stops a test from running on a partial file.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

TestColour TestColourAt(int32_t x, int32_t y) {
    // The 8-bit bitmap stores this same index, so both depths show one picture. At x 10, y 3 the
    // index is 16 and the colour is 16, 239, 128.
    return PaletteEntry(static_cast<uint32_t>(x + 2 * y) % 256);
}

std::string BitmapBytes(int32_t width, int32_t height, int32_t bits) {
    if (bits != 24 && bits != 8) throw std::invalid_argument("BitmapBytes: 24 or 8 bits");
    const uint32_t paletteBytes = bits == 8 ? 256 * 4 : 0;
    // Rows are padded to a multiple of four bytes: three pixels of 24 bits take 9 bytes, and the
    // row takes 12.
    const uint32_t rowBytes = ((static_cast<uint32_t>(width) * static_cast<uint32_t>(bits) + 31) / 32) * 4;
    const uint32_t pixels = rowBytes * static_cast<uint32_t>(height);
    // The pixels start after the 14-byte file header, the 40-byte info header and the palette, if
    // there is one.
    const uint32_t offset = 54 + paletteBytes;
    std::string s = "BM";
    Put32(s, offset + pixels);
    Put32(s, 0);
    Put32(s, offset);
    Put32(s, 40);
    Put32(s, static_cast<uint32_t>(width));
    Put32(s, static_cast<uint32_t>(height));
    Put16(s, 1);
    Put16(s, static_cast<uint32_t>(bits));
    Put32(s, 0);
    Put32(s, pixels);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, bits == 8 ? 256 : 0);
    Put32(s, 0);
    for (uint32_t k = 0; k < paletteBytes / 4; ++k) {
        const TestColour c = PaletteEntry(k);
        // Palette entries are stored blue first, with a zero fourth byte.
        s += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), '\0'};
    }
    for (int32_t y = height - 1; y >= 0; --y) {  // bottom-up
        std::string row;
        for (int32_t x = 0; x < width; ++x) {
            if (bits == 8) {
                row.push_back(static_cast<char>((x + 2 * y) % 256));
            } else {
                const TestColour c = TestColourAt(x, y);
                row += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r)};
            }
        }
        row.resize(rowBytes, '\0');
        s += row;
    }
    return s;
}

std::string WaveBytes(uint32_t samples, int16_t amplitude, uint32_t halfPeriod) {
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        // A square wave: with a halfPeriod of 50, samples 0 to 49 are at amplitude and 50 to 99 at
        // its negative. halfPeriod must not be 0, as it divides.
        const int32_t value = (i / halfPeriod) % 2 == 0 ? amplitude : -amplitude;
        Put16(data, static_cast<uint32_t>(static_cast<uint16_t>(value)));
    }
    std::string s = "RIFF";
    // Counts what follows this field: the WAVE tag, the format chunk with its header, the data
    // header and the data. 100 samples give 36 + 200 = 236.
    Put32(s, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, 1);  // mono
    Put32(s, 22050);
    // Bytes per second: 22050 samples of two bytes. It must change along with the rate or the
    // sample size.
    Put32(s, 44100);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

void WriteGameFiles(const std::string& dir) {
    for (const char* name : kTextureFiles)
        WriteFile(std::filesystem::path(dir) / RelativePath(name), BitmapBytes(kAtlasSide, kAtlasSide));
    // The sound files share one wave, so a test cannot tell them apart by content.
    const std::string wave = WaveBytes();
    for (const char* name : kSoundFiles)
        WriteFile(std::filesystem::path(dir) / RelativePath(name), wave);
}
