// The one mix every back end plays: the effects' mixer behind a lock, handed to the sound device as 16-bit
// stereo samples at 44.1 kHz. The device's side (SDL's audio callback, the DirectSound feeder, the page's
// audio worklet) calls Fill from its own thread; the game's thread starts effects, sets the volume and holds
// the sound. The same effects at the same volume therefore give the same samples on every platform.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/asset_files/wave_decode.h"
#include "platform/effect_mixer.h"

namespace mixing {

// One effect as the mix holds it: the file's samples, and the mixer's view of them.
struct LoadedSound {
    DecodedSound wave;
    MixSound mix;
};
// Decodes the WAV file at path (what the shared verdict accepts); false, with sound empty, otherwise.
bool LoadMixSound(const char* path, LoadedSound& sound);

// A mixed sample as a 16-bit one: rounded to the nearest step, and never past the limiter's bound.
int16_t ToPcm16(float sample);

class MixStream {
public:
    static constexpr int32_t kRate = 44100;

    // Silence from now on at rate frames a second (the device's; kRate wherever it can be chosen), the
    // player's volume kept; Close drops every play. Closed, Play refuses.
    void Open(int32_t rate = kRate);
    void Close();
    bool IsOpen();

    // False when closed: the sound system has no device.
    bool Play(const MixSound* sound);
    void StopAll();
    void Forget(const MixSound* sound);
    void Hold(bool held);
    void SetGain(float gain);
    size_t Playing();

    // The next frames of the mix, stereo interleaved; silence while closed.
    void Fill(int16_t* out, size_t frames);

private:
    static constexpr size_t kBlockFrames = 256;
    std::mutex lock_;
    EffectMixer mixer_;
    float gain_ = 1.0f;
    bool open_ = false;
    std::array<float, kBlockFrames * 2> block_{};
};

}  // namespace mixing
