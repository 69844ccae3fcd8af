// Reading and writing 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Wave {
    uint32_t sampleRate = 0;
    uint32_t channels = 0;
    uint32_t bitsPerSample = 0;
    std::vector<int16_t> samples;  // interleaved when there is more than one channel
};

// A canonical RIFF/WAVE file: one "fmt " chunk (PCM) and one "data" chunk.
std::vector<uint8_t> EncodeWav(const Wave& wave);

// Accepts RIFF/WAVE with a PCM 16-bit "fmt " chunk, skipping other chunks. On failure says why in error.
bool DecodeWav(const std::vector<uint8_t>& bytes, Wave& wave, std::string& error);
