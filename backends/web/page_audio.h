// The page's sound device (backends/web/page_audio.js), which plays the program's mix.
#pragma once

#include <cstdint>

extern "C" {
// Opens the page's audio at rate frames a second (or the device's own where the browser cannot choose);
// the rate it runs at, or 0 without Web Audio. From then on the page takes the mix through
// karvun_audio_fill.
int32_t karvun_page_audio_open(int32_t rate);
void karvun_page_audio_close();
// The player's volume, as the mix applies it, shown to the page's tests.
void karvun_page_volume(float gain);
// Called by the page: the next frames of the mix, 16-bit stereo interleaved, in the program's memory (at most
// 8192 frames at a time).
int16_t* karvun_audio_fill(int32_t frames);
}
