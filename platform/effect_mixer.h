// The sound effects mixed into one stereo float stream, the one every back end plays (platform/mix_stream.h):
// a fixed set of channels, each effect resampled to the output rate, then the player's volume and the limiter
// over the sum, so that no number of overlapping effects can pass full scale.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/limiter.h"

namespace mixing {

// One effect's samples, signed 16-bit, interleaved when stereo; the mixer only reads them.
struct MixSound {
    const int16_t* samples = nullptr;
    size_t frames = 0;
    int32_t channels = 1;  // 1 or 2
    int32_t rate = 44100;
};

class EffectMixer {
public:
    // Enough for every effect of a busy settling to sound at once.
    static constexpr size_t kChannels = 32;

    // Silence, at rate frames a second, stereo.
    void Reset(int32_t rate);
    // Starts sound at once over everything already sounding; when every channel is busy the oldest play is
    // cut for it.
    void Play(const MixSound* sound);
    void StopAll();
    // Stops every play of sound, which is about to go away.
    void Forget(const MixSound* sound);
    // Held, every play stays where it is and the output is silence; released, they go on from there.
    void Hold(bool held);
    // The player's volume, 0 to 1, on the whole mix.
    void SetGain(float gain);
    size_t Playing() const;

    // The next frames of output, stereo interleaved, limited below full scale.
    void Render(float* out, size_t frames);

private:
    struct Channel {
        const MixSound* sound = nullptr;
        uint64_t position = 0;  // in the sound's frames, 32.32 fixed point
        uint64_t step = 0;      // the sound's frames per output frame, 32.32
        uint64_t started = 0;   // the play's number, for finding the oldest
    };
    void Add(Channel& channel, float* out, size_t frames);

    std::array<Channel, kChannels> channels_{};
    Limiter limiter_;
    int32_t rate_ = 44100;
    uint64_t plays_ = 0;
    float gain_ = 1.0f;
    bool held_ = false;
};

}  // namespace mixing
