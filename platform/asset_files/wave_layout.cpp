// The RIFF chunks walked as the loaders walk them, the format and the data chunk checked against the bounds
// of a sound effect that can be converted and played.
#include "platform/asset_files/wave_layout.h"

#include <cstring>

#include "platform/asset_files/little_endian.h"

namespace {

using little_endian::U16;
using little_endian::U32;

constexpr uint32_t kPcm = 1;
constexpr uint32_t kExtensible = 0xFFFE;
// The sub-format of an extensible header that holds plain PCM.
constexpr unsigned char kPcmGuid[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};

constexpr uint32_t kLowestRate = 8000;
constexpr uint32_t kHighestRate = 192000;
// Shorter than a millisecond, a sound can come out of the conversion to the mixer's rate with no frame
// at all, and then fails when played; longer than half a minute it is no sound effect.
constexpr uint32_t kShortestMilliseconds = 1;
constexpr uint32_t kLongestSeconds = 30;
// A file with more chunks before its data is not one the game was made with.
constexpr int kMostChunks = 64;

bool Is(const unsigned char* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

bool ReadFormat(std::FILE* file, uint32_t size, WaveLayout& format) {
    unsigned char fmt[40];
    if (size < 16) return false;
    const size_t want = size < sizeof fmt ? size : sizeof fmt;
    if (std::fread(fmt, 1, want, file) != want) return false;
    uint32_t tag = U16(fmt);
    if (tag == kExtensible) {
        if (size < 40 || U16(fmt + 16) < 22 || std::memcmp(fmt + 24, kPcmGuid, 16) != 0) return false;
        tag = kPcm;
    }
    if (tag != kPcm) return false;
    format.channels = U16(fmt + 2);
    format.rate = U32(fmt + 4);
    format.blockAlign = U16(fmt + 12);
    format.bits = U16(fmt + 14);
    return true;
}

bool Sane(const WaveLayout& f, uint32_t dataSize) {
    if (f.channels < 1 || f.channels > 2 || (f.bits != 8 && f.bits != 16)) return false;
    if (f.rate < kLowestRate || f.rate > kHighestRate) return false;
    if (f.blockAlign != f.channels * f.bits / 8 || dataSize % f.blockAlign != 0) return false;
    const uint64_t frames = dataSize / f.blockAlign;
    return frames * 1000 >= uint64_t{f.rate} * kShortestMilliseconds &&
           frames <= uint64_t{f.rate} * kLongestSeconds;
}

}  // namespace

bool ReadWaveLayout(std::FILE* file, WaveLayout& layout) {
    unsigned char riff[12];
    if (std::fread(riff, 1, 12, file) != 12 || !Is(riff, "RIFF") || !Is(riff + 8, "WAVE")) return false;
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const int64_t fileSize = std::ftell(file);
    // Chunks are looked for inside the size the RIFF header gives, or anywhere when it gives none.
    const uint32_t riffSize = U32(riff + 4);
    const int64_t riffEnd = riffSize == 0 ? INT64_MAX : int64_t{8} + riffSize;

    bool haveFormat = false;
    WaveLayout format{};
    int64_t pos = 12;
    for (int chunks = 0; chunks < kMostChunks && pos + 8 <= fileSize && pos < riffEnd; ++chunks) {
        unsigned char chunk[8];
        if (std::fseek(file, static_cast<long>(pos), SEEK_SET) != 0 || std::fread(chunk, 1, 8, file) != 8)
            return false;
        const uint32_t size = U32(chunk + 4);
        const int64_t body = pos + 8;
        if (body + size > fileSize) return false;  // cut short
        if (Is(chunk, "fmt ") && !haveFormat) {
            if (!ReadFormat(file, size, format)) return false;
            haveFormat = true;  // a second format chunk is ignored, as the loaders ignore it
        } else if (Is(chunk, "data")) {
            if (!haveFormat || !Sane(format, size)) return false;
            format.dataOffset = body;
            format.dataSize = size;
            layout = format;
            return true;
        }
        pos = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return false;
}
