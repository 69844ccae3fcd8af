// Checks a WAV file the way the sound loader would read it.
#pragma once

namespace headless {

// True when path holds a RIFF WAVE file with PCM samples of 8 or 16 bits, 1 or 2 channels and its whole data.
bool IsPlayableWave(const char* path);

}  // namespace headless
