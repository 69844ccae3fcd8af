// Reading and writing 16-bit PCM WAV files.
#include "tools/assetgen/wav_file.h"

#include <cstring>

#include "tools/assetgen/byte_order.h"

namespace {

// The tag must have at least four characters; its terminator is not written.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

// The length is checked before the comparison, so input that ends too early is simply no match.
bool TagIs(const std::vector<uint8_t>& in, size_t at, const char* tag) {
    return at + 4 <= in.size() && std::memcmp(in.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Wave& wave) {
    const uint32_t dataSize = uint32_t(wave.samples.size() * 2);
    // Bytes of one sample across all channels: 2 for mono, 4 for stereo.
    const uint32_t blockAlign = wave.channels * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36. The data size is even, so no padding byte follows.
    PutLe32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);  // PCM
    PutLe16(out, wave.channels);
    PutLe32(out, wave.sampleRate);
    PutLe32(out, wave.sampleRate * blockAlign);
    PutLe16(out, blockAlign);
    PutLe16(out, 16);
    PutTag(out, "data");
    PutLe32(out, dataSize);
    // The step through uint16_t keeps the sign from spreading into the upper half: -1 becomes
    // 0xFFFF.
    for (int16_t s : wave.samples)
        PutLe16(out, uint32_t(uint16_t(s)));
    return out;
}

// Walks the chunks up to the first data chunk and ignores what follows it. After a failure wave
// may already hold the values of the fmt chunk.
bool DecodeWav(const std::vector<uint8_t>& bytes, Wave& wave, std::string& error) {
    if (!TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = GetLe32(bytes, at + 4);
        const size_t body = at + 8;
        if (body + size > bytes.size()) {
            error = "chunk cut short";
            return false;
        }
        if (TagIs(bytes, at, "fmt ")) {
            // The fields read below end at byte 16 of the body, so a shorter chunk is refused
            // first.
            if (size < 16 || GetLe16(bytes, body) != 1) {
                error = "not PCM";
                return false;
            }
            wave.channels = GetLe16(bytes, body + 2);
            wave.sampleRate = GetLe32(bytes, body + 4);
            wave.bitsPerSample = GetLe16(bytes, body + 14);
            if (wave.bitsPerSample != 16 || wave.channels == 0) {
                error = "not 16-bit PCM";
                return false;
            }
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) {
                error = "data chunk before the fmt chunk";
                return false;
            }
            // An odd last byte is dropped: a size of 5 gives 2 samples.
            wave.samples.resize(size / 2);
            for (size_t i = 0; i < wave.samples.size(); ++i) {
                wave.samples[i] = int16_t(uint16_t(GetLe16(bytes, body + 2 * i)));
            }
            return true;
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    error = "no data chunk";
    return false;
}
