// The effects' channels summed in float, then the volume and the limiter.
#include "platform/effect_mixer.h"

#include <algorithm>
#include <cstring>

namespace mixing {

namespace {

// Play claims a channel, and Render clears the buffer, has Add sum each sounding channel into it,
// then runs the limiter with the gain. Each channel walks its sound by a 32.32 fixed-point
// position, so any rate can be resampled without accumulating float error. Channels keep only the
// caller's pointer: a sound must outlive its plays or go through Forget first. Reset drops every
// play, since their steps were worked out for the earlier rate.
constexpr float kSampleScale = 1.0f / 32768.0f;

// A mono sound ignores side, so both outputs read the same sample.
float SampleAt(const MixSound& sound, size_t frame, int32_t side) {
    const size_t index =
        frame * static_cast<size_t>(sound.channels) + static_cast<size_t>(sound.channels == 2 ? side : 0);
    return static_cast<float>(sound.samples[index]) * kSampleScale;
}

}  // namespace

void EffectMixer::Reset(int32_t rate) {
    rate_ = rate > 0 ? rate : 44100;
    channels_ = {};
    limiter_.Reset(2, rate_);
    held_ = false;
}

void EffectMixer::Play(const MixSound* sound) {
    if (sound == nullptr || sound->samples == nullptr || sound->frames == 0 || sound->rate <= 0) return;
    // MENDED(oldest-channel): every channel busy, the newest effect takes the place of the oldest play.
    Channel* chosen = nullptr;
    for (Channel& channel : channels_) {
        if (channel.sound == nullptr) {
            chosen = &channel;
            break;
        }
        // plays_ only grows, even across Reset, so the smallest number is the oldest play.
        if (chosen == nullptr || channel.started < chosen->started) chosen = &channel;
    }
    chosen->sound = sound;
    chosen->position = 0;
    // A 22050 Hz sound at 44100 Hz output gets 0x80000000, half a source frame per output frame.
    chosen->step = (static_cast<uint64_t>(sound->rate) << 32) / static_cast<uint64_t>(rate_);
    chosen->started = ++plays_;
}

void EffectMixer::StopAll() {
    for (Channel& channel : channels_)
        channel.sound = nullptr;
}

void EffectMixer::Forget(const MixSound* sound) {
    for (Channel& channel : channels_)
        if (channel.sound == sound) channel.sound = nullptr;
}

void EffectMixer::Hold(bool held) {
    held_ = held;
}

void EffectMixer::SetGain(float gain) {
    gain_ = std::clamp(gain, 0.0f, 1.0f);
}

size_t EffectMixer::Playing() const {
    return static_cast<size_t>(std::count_if(channels_.begin(), channels_.end(),
                                             [](const Channel& c) { return c.sound != nullptr; }));
}

void EffectMixer::Add(Channel& channel, float* out, size_t frames) {
    const MixSound& sound = *channel.sound;
    for (size_t i = 0; i < frames; ++i) {
        const size_t frame = static_cast<size_t>(channel.position >> 32);
        // The end is noticed on the step after the last frame, so a sound that ends exactly with
        // the buffer still counts in Playing until the next Render.
        if (frame >= sound.frames) {
            channel.sound = nullptr;
            return;
        }
        // Linear between neighbouring frames: the effects' own rate is most often the output's, where
        // this is the sample itself.
        const float t = static_cast<float>(channel.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        // The last frame blends with itself instead of reading past the samples.
        const size_t next = std::min(frame + 1, sound.frames - 1);
        for (int32_t side = 0; side < 2; ++side) {
            const float a = SampleAt(sound, frame, side);
            const float b = SampleAt(sound, next, side);
            out[2 * i + static_cast<size_t>(side)] += a + (b - a) * t;
        }
        channel.position += channel.step;
    }
}

void EffectMixer::Render(float* out, size_t frames) {
    std::memset(out, 0, frames * 2 * sizeof(float));
    if (!held_)
        for (Channel& channel : channels_)
            if (channel.sound != nullptr) Add(channel, out, frames);
    limiter_.Process(out, frames, gain_);
}

}  // namespace mixing
