// Where a WAV file keeps its format and its samples: the RIFF chunks walked once, here, for both the verdict
// and the decoder, so that the two accept exactly the same files.
#pragma once

#include <cstdint>
#include <cstdio>

struct WaveLayout {
    uint32_t channels = 0;    // 1 or 2
    uint32_t rate = 0;        // frames per second
    uint32_t bits = 0;        // 8 (unsigned) or 16 (signed) per sample
    uint32_t blockAlign = 0;  // bytes per frame
    int64_t dataOffset = 0;   // where the samples start
    uint32_t dataSize = 0;    // a whole number of frames, all inside the file
};

// Walks the chunks of file from its start. True, with layout filled, when it is PCM of 8 or 16 bits, mono or
// stereo, 8 to 192 kHz, its whole data present, from 1 millisecond to 30 seconds long.
bool ReadWaveLayout(std::FILE* file, WaveLayout& layout);
