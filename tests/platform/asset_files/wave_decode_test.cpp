// The shared sound decoder against the shared verdict: every crafted WAV the verdict accepts decodes to its
// samples as signed 16-bit ones at its own rate and channels, and every one it refuses the decoder refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/asset_files/asset_check.h"
#include "platform/asset_files/wave_decode.h"
#include "tests/support/test_file.h"

namespace {

// 8-bit samples are unsigned around 128; their 16-bit values, worked out by hand: (s - 128) * 256.
const unsigned char kEightBit[] = {0, 128, 255, 1, 127};
// The top 8-bit value 255 gives 127 * 256 = 32512, so widened samples never reach 32767.
const int16_t kEightBitAs16[] = {-32768, 0, 32512, -32512, -256};
// Both extremes and both signs. The count is even, so in stereo the left channel gets -32768, 0,
// -2 and the right 32767, 1, 12345: swapped channels would show.
const int16_t kSixteenBit[] = {-32768, 32767, 0, 1, -2, 12345};

struct Crafted {
    const char* name;
    uint32_t bits;
    uint32_t channels;
    uint32_t rate;
    bool extensible = false;
    bool chunkBefore = false;  // an odd-sized chunk, padded, before the format
};

// Enough frames for the shortest sound the verdict takes (1 ms), and one more.
uint32_t FramesOf(const Crafted& c) {
    // The division drops the fraction: 44100 Hz gives 44 + 1 = 45 frames, just over the 44.1 of a
    // millisecond, and 8000 Hz gives 9.
    return c.rate / 1000 + 1;
}

// Builds the whole file in memory. Without the extra chunk, the format chunk's header is at byte
// 12 and its body at 20; with a 16-byte body, the data header is at 36 and the samples start at
// 44. The refused cases patch bytes by these offsets.
std::vector<unsigned char> Wave(const Crafted& c) {
    const uint32_t frames = FramesOf(c);
    const uint32_t blockAlign = c.channels * c.bits / 8;
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // set below
    PutTag(out, "WAVE");
    if (c.chunkBefore) {
        PutTag(out, "LIST");
        Put32(out, 3);
        // The chunk's size says 3 but four bytes follow: chunks start on even offsets, and the pad
        // byte is not counted. A reader that skips only 3 would miss the format chunk.
        out.insert(out.end(), {'a', 'b', 'c', 0});
    }
    PutTag(out, "fmt ");
    Put32(out, c.extensible ? 40 : 16);
    Put16(out, c.extensible ? 0xFFFE : 1);
    Put16(out, c.channels);
    Put32(out, c.rate);
    Put32(out, c.rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, c.bits);
    if (c.extensible) {
        // The 22 bytes still to come in the format body: 2 for the valid bits, 4 for the speaker
        // mask and 16 for the subformat. With the 18 before them they make the 40 given as the
        // chunk's size.
        Put16(out, 22);
        Put16(out, c.bits);
        Put32(out, c.channels == 2 ? 3 : 4);
        // The subformat starts 24 bytes into the format body; its first byte is the one the
        // "extensible, not PCM" case changes.
        out.insert(out.end(), {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    }
    PutTag(out, "data");
    Put32(out, frames * blockAlign);
    // Counts single samples, not frames, so stereo takes the table's values in turn, left then
    // right.
    for (uint32_t i = 0; i < frames * c.channels; ++i) {
        if (c.bits == 8)
            out.push_back(kEightBit[i % std::size(kEightBit)]);
        else
            Put16(out, static_cast<uint16_t>(kSixteenBit[i % std::size(kSixteenBit)]));
    }
    // The RIFF size leaves out its own tag and size field, 8 bytes, and is known only once all
    // chunks are written. It goes in low byte first.
    const auto riffSize = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + static_cast<size_t>(i)] = static_cast<unsigned char>(riffSize >> (8 * i));
    return out;
}

const Crafted kAccepted[] = {
    {"8-bit mono at 8 kHz", 8, 1, 8000},
    {"8-bit stereo at 22.05 kHz", 8, 2, 22050},
    {"16-bit stereo at 44.1 kHz", 16, 2, 44100},
    {"16-bit mono at an odd rate", 16, 1, 12345},
    {"8-bit mono at an odd rate", 8, 1, 11111},
    {"16-bit stereo at 192 kHz", 16, 2, 192000},
    {"16-bit mono, extensible", 16, 1, 48000, true},
    {"8-bit stereo after an odd-sized chunk", 8, 2, 16000, false, true},
};

TEST(WaveDecode, EveryAcceptedSoundDecodesToItsSamples) {
    for (const Crafted& c : kAccepted) {
        SCOPED_TRACE(c.name);
        const TestFile file(Wave(c));
        // The verdict must hold first; otherwise a decoder failure would say nothing about the two
        // agreeing.
        ASSERT_TRUE(CheckSoundFile(file.path()));
        DecodedSound sound;
        ASSERT_TRUE(DecodeSoundFile(file.path(), sound));
        EXPECT_EQ(sound.rate, c.rate);
        EXPECT_EQ(sound.channels, c.channels);
        ASSERT_EQ(sound.samples.size(), size_t{FramesOf(c)} * c.channels);
        for (size_t i = 0; i < sound.samples.size(); ++i) {
            const int16_t want = c.bits == 8 ? kEightBitAs16[i % std::size(kEightBitAs16)]
                                             : kSixteenBit[i % std::size(kSixteenBit)];
            ASSERT_EQ(sound.samples[i], want) << "sample " << i;
        }
    }
}

struct Refused {
    const char* name;
    Crafted base;
    std::function<void(std::vector<unsigned char>&)> change;
};

// 12 bytes of RIFF header and 8 of chunk header come first.
constexpr size_t kFormat = 20;  // the format chunk's body in a file with no chunk before it
// 20 + 16, so it holds only for the plain 16-byte format body, not for an extensible one.
constexpr size_t kData = 36;    // the data chunk's header

void Set16(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void Set32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    Set16(b, at, v & 0xFFFF);
    Set16(b, at + 2, v >> 16);
}

// 45 frames of 4 bytes, 180 bytes of data; the half-frame case declares 178.
const Crafted k16{"16-bit stereo", 16, 2, 44100};
// 9 frames of one byte; a declared size of 7 is under the 8 frames that a millisecond takes at
// 8000 Hz.
const Crafted k8{"8-bit mono", 8, 1, 8000};

TEST(WaveDecode, EveryRefusedSoundIsRefused) {
    const Refused refused[] = {
        {"not RIFF", k16, [](auto& b) { b[0] = 'X'; }},
        {"floating point", k16, [](auto& b) { Set16(b, kFormat, 3); }},
        {"24 bits", k16,
         [](auto& b) {
             // The frame size follows the new depth, 2 * 24 / 8 = 6, so the depth itself is what
             // is refused, not a mismatch between fields. The channel cases below do the same.
             Set16(b, kFormat + 14, 24);
             Set16(b, kFormat + 12, 6);
         }},
        {"three channels", k16,
         [](auto& b) {
             Set16(b, kFormat + 2, 3);
             Set16(b, kFormat + 12, 6);
         }},
        {"no channel", k16,
         [](auto& b) {
             Set16(b, kFormat + 2, 0);
             Set16(b, kFormat + 12, 0);
         }},
        {"below 8 kHz", k8, [](auto& b) { Set32(b, kFormat + 4, 7999); }},
        {"above 192 kHz", k16, [](auto& b) { Set32(b, kFormat + 4, 192001); }},
        {"1 Hz", k8, [](auto& b) { Set32(b, kFormat + 4, 1); }},
        {"a frame size that does not fit", k16, [](auto& b) { Set16(b, kFormat + 12, 2); }},
        {"half a frame of data", k16, [](auto& b) { Set32(b, kData + 4, 45 * 4 - 2); }},
        {"an empty data chunk", k16,
         [](auto& b) {
             Set32(b, kData + 4, 0);
             // The samples go too, so the file ends right after the data header and agrees with
             // the size of 0.
             b.resize(kData + 8);
         }},
        {"shorter than a millisecond", k8, [](auto& b) { Set32(b, kData + 4, 7); }},
        {"data cut short", k16, [](auto& b) { b.pop_back(); }},
        {"data before the format", k16, [](auto& b) { b[12] = 'X'; }},
        {"extensible, not PCM", {"ext", 16, 1, 48000, true}, [](auto& b) { b[kFormat + 24] = 3; }},
        {"a format chunk too short", k16, [](auto& b) { Set32(b, kFormat - 4, 14); }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        std::vector<unsigned char> bytes = Wave(r.base);
        r.change(bytes);
        const TestFile file(bytes);
        ASSERT_FALSE(CheckSoundFile(file.path()));
        DecodedSound sound;
        EXPECT_FALSE(DecodeSoundFile(file.path(), sound));
        EXPECT_TRUE(sound.samples.empty());
        // A refusal must leave no half-filled result: no samples, and the rate still 0.
        EXPECT_EQ(sound.rate, 0u);
    }
}

// Longer than half a minute: refused by both, though every byte of it is there.
TEST(WaveDecode, ASoundOfMoreThanThirtySecondsIsRefused) {
    std::vector<unsigned char> bytes = Wave(k8);
    const uint32_t frames = 8000 * 30 + 1;
    // 8-bit mono takes one byte a frame, so the byte count equals the frame count. The new bytes
    // are 128, silence.
    bytes.resize(kData + 8 + frames, 128);
    Set32(bytes, kData + 4, frames);
    // Both sizes are kept true to the file, so that its length is the only ground for refusal.
    Set32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    TestFile file(bytes);
    EXPECT_FALSE(CheckSoundFile(file.path()));
    DecodedSound sound;
    EXPECT_FALSE(DecodeSoundFile(file.path(), sound));
    // One frame less is the longest sound taken.
    Set32(bytes, kData + 4, frames - 1);
    // Drops the byte of the frame taken off, leaving 240000 frames, exactly 30 seconds at 8000 Hz.
    bytes.pop_back();
    Set32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    file.Write(bytes);
    EXPECT_TRUE(CheckSoundFile(file.path()));
    // Decodes into the object the refused attempt used, so the count below also shows that nothing
    // was left over from it.
    EXPECT_TRUE(DecodeSoundFile(file.path(), sound));
    EXPECT_EQ(sound.samples.size(), size_t{frames - 1});
}

}  // namespace
