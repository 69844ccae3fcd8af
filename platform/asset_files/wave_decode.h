// Decoding the game's sound effects into 16-bit samples for the back ends that mix them themselves: exactly
// the files the shared verdict accepts, and nothing else.
#pragma once

#include <cstdint>
#include <vector>

struct DecodedSound {
    uint32_t rate = 0;             // frames per second, as the file gives it
    uint32_t channels = 0;         // 1 or 2, as the file gives it
    std::vector<int16_t> samples;  // signed 16-bit, interleaved when there are two channels
};

// Decodes the WAV file at path when CheckSoundFile accepts it; false otherwise, with sound left empty.
// 8-bit samples, unsigned with silence at 128, become signed 16-bit ones with silence at 0.
bool DecodeSoundFile(const char* path, DecodedSound& sound);
