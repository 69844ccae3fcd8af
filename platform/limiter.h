// A look-ahead peak limiter for the mixed sound: the sum of any number of effects stays below full scale,
// while a single effect passes unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mixing {

// The limit of the output, about -1 dB below full scale.
constexpr float kLimit = 0.89f;

class Limiter {
public:
    static constexpr size_t kMaxChannels = 8;
    static constexpr size_t kLookAhead = 64;  // frames; about 1.5 ms at 44.1 kHz

    // A fresh limiter for interleaved float samples of channels (1 to 8) at rate frames per second.
    void Reset(int32_t channels, int32_t rate);

    // Multiplies every sample by gain (reached in a short ramp from the previous gain, so that a change
    // never clicks) and limits the result to kLimit in place. The output runs kLookAhead frames behind the
    // input: the gain starts falling before a peak arrives instead of cutting it.
    void Process(float* samples, size_t frames, float gain);

private:
    bool SkipSilence(const float* samples, size_t frames, float gain);

    size_t channels_ = 2;
    float release_ = 0.0f;   // share of the distance to full gain made up each frame
    float rampStep_ = 0.0f;  // share of a gain change made each frame
    float inputGain_ = 1.0f;
    float target_ = 1.0f;
    float slide_ = 0.0f;      // change of the input gain per frame on the way to target_
    bool primed_ = false;     // the first gain is taken at once
    float gain_ = 1.0f;       // the limiter's own gain on the last output frame
    size_t at_ = 0;           // the ring position of the frame now entering
    size_t quietFrames_ = 0;  // silent frames in a row that have entered
    size_t limited_ = 0;      // frames in the window whose need is below full gain
    std::array<float, kLookAhead * kMaxChannels> delayed_{};
    std::array<float, kLookAhead + 1> needed_{};  // the gain each frame in the window needs alone
};

}  // namespace mixing
