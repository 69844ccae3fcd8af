// The limiter: each frame's needed gain is known kLookAhead frames early, so the gain can slide down to it.
#include "platform/limiter.h"

#include <algorithm>
#include <cmath>

namespace mixing {

void Limiter::Reset(int32_t channels, int32_t rate) {
    channels_ =
        channels < 1
            ? 1
            : (channels > static_cast<int32_t>(kMaxChannels) ? kMaxChannels : static_cast<size_t>(channels));
    const float frameRate = rate > 0 ? static_cast<float>(rate) : 44100.0f;
    // Back to full gain with a time constant of 60 ms: quick enough to be unheard, slow enough not to pump.
    release_ = 1.0f - std::exp(-1.0f / (0.060f * frameRate));
    // A volume change is spread over 10 ms.
    rampStep_ = 1.0f / (0.010f * frameRate);
    primed_ = false;
    gain_ = 1.0f;
    at_ = 0;
    quietFrames_ = 0;
    limited_ = 0;
    delayed_.fill(0.0f);
    needed_.fill(1.0f);
}

bool Limiter::SkipSilence(const float* samples, size_t frames, float gain) {
    // Only when the look-ahead holds nothing but silence, no volume slide is under way and the block is
    // silent too: the output is then silence, and only the release of the gain goes on.
    if (!primed_ || gain != target_ || inputGain_ != target_ || quietFrames_ <= kLookAhead || limited_ != 0)
        return false;
    for (size_t i = 0; i < frames * channels_; ++i) {
        if (samples[i] != 0.0f) return false;
    }
    // Frame by frame, as Process steps it: the output never depends on how the sound is cut into blocks.
    for (size_t i = 0; i < frames && gain_ < 1.0f; ++i)
        gain_ = gain_ + (1.0f - gain_) * release_;
    quietFrames_ += frames;
    return true;
}

void Limiter::Process(float* samples, size_t frames, float gain) {
    // The mixer hands over silence most of the time: it costs one look at each sample.
    if (SkipSilence(samples, frames, gain)) return;
    const size_t window = kLookAhead + 1;
    for (size_t frame = 0; frame < frames; ++frame) {
        float* sample = samples + frame * channels_;
        // The input gain slides towards the one asked for in a straight line, and lands on it exactly.
        if (!primed_) {
            inputGain_ = target_ = gain;
            primed_ = true;
        } else if (gain != target_) {
            target_ = gain;
            slide_ = std::fabs(gain - inputGain_) * rampStep_;
        }
        if (std::fabs(target_ - inputGain_) <= slide_) {
            inputGain_ = target_;
        } else {
            inputGain_ += target_ > inputGain_ ? slide_ : -slide_;
        }
        // The frame entering: its gain, its peak, and the gain it alone would need.
        float peak = 0.0f;
        float* slot = delayed_.data() + (at_ % kLookAhead) * channels_;
        float out[kMaxChannels];
        for (size_t c = 0; c < channels_; ++c) {
            out[c] = slot[c];  // the frame kLookAhead behind, leaving now
            const float in = sample[c] * inputGain_;
            slot[c] = in;
            peak = std::fmax(peak, std::fabs(in));
        }
        quietFrames_ = peak == 0.0f ? quietFrames_ + 1 : 0;
        float& need = needed_[at_ % window];
        limited_ -= need < 1.0f ? 1 : 0;  // the frame that leaves the window
        need = peak > kLimit ? kLimit / peak : 1.0f;
        limited_ += need < 1.0f ? 1 : 0;
        // The leaving frame is the oldest of the window. A frame k ahead of it that needs g allows at most
        // g + (1 - g) k / kLookAhead now: the gain reaches each need in a straight slide. With no frame in
        // the window over the limit, nothing bounds the gain.
        float bound = 1.0f;
        for (size_t k = 0; limited_ != 0 && k < window; ++k) {
            const float ahead = needed_[(at_ + 1 + k) % window];
            const float allowed =
                ahead + (1.0f - ahead) * static_cast<float>(k) / static_cast<float>(kLookAhead);
            bound = std::fmin(bound, allowed);
        }
        gain_ = std::fmin(bound, gain_ + (1.0f - gain_) * release_);
        for (size_t c = 0; c < channels_; ++c)
            sample[c] = std::clamp(out[c] * gain_, -kLimit, kLimit);  // only rounding can reach past it
        ++at_;
    }
}

}  // namespace mixing
