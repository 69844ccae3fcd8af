// The effects' mixer: one effect passes as it is, overlapping ones stay below full scale, the oldest play
// gives way when every channel is busy, a held mix is silent and goes on where it stopped, and each effect
// keeps its length at any rate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/effect_mixer.h"

namespace {

constexpr int32_t kRate = 44100;
constexpr size_t kDelay = mixing::Limiter::kLookAhead;

struct Effect {
    std::vector<int16_t> samples;
    mixing::MixSound sound;
};

// A mono ramp of frames samples, each sample's value its index times step (so that a test can tell where
// in the effect the output is), or a constant when step is 0.
Effect Ramp(size_t frames, int16_t start, int16_t step, int32_t rate = kRate) {
    Effect effect;
    effect.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i)
        effect.samples[i] = static_cast<int16_t>(start + static_cast<int32_t>(i) * step);
    effect.sound = {effect.samples.data(), frames, 1, rate};
    return effect;
}

std::vector<float> Render(mixing::EffectMixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.Render(out.data(), frames);
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples)
        peak = std::fmax(peak, std::fabs(s));
    return peak;
}

TEST(EffectMixer, OneQuietEffectPassesAsItIsOnBothSides) {
    mixing::EffectMixer mixer;
    mixer.Reset(kRate);
    const Effect ramp = Ramp(1000, 0, 10);
    mixer.Play(&ramp.sound);
    const std::vector<float> out = Render(mixer, 2000);
    for (size_t i = 0; i < 1000; ++i) {
        const float expected = static_cast<float>(ramp.samples[i]) / 32768.0f;
        ASSERT_NEAR(out[2 * (i + kDelay)], expected, 1e-6f) << "frame " << i;
        ASSERT_NEAR(out[2 * (i + kDelay) + 1], expected, 1e-6f) << "frame " << i;
    }
    EXPECT_EQ(mixer.Playing(), 0u);
    EXPECT_EQ(out[2 * (1000 + kDelay)], 0.0f);
}

TEST(EffectMixer, OverlappingLoudEffectsStayBelowFullScale) {
    mixing::EffectMixer mixer;
    mixer.Reset(kRate);
    const Effect loud = Ramp(4000, 30000, 0);
    for (int i = 0; i < 8; ++i)
        mixer.Play(&loud.sound);
    const std::vector<float> out = Render(mixer, 5000);
    EXPECT_LE(Peak(out), mixing::kLimit + 1e-4f);
    EXPECT_GT(Peak(out), 0.8f * mixing::kLimit);
}

TEST(EffectMixer, EveryChannelBusyCutsTheOldestPlay) {
    mixing::EffectMixer mixer;
    mixer.Reset(kRate);
    const Effect first = Ramp(100000, 100, 0);
    const Effect other = Ramp(100000, 1, 0);
    mixer.Play(&first.sound);
    for (size_t i = 1; i < mixing::EffectMixer::kChannels; ++i)
        mixer.Play(&other.sound);
    EXPECT_EQ(mixer.Playing(), mixing::EffectMixer::kChannels);
    mixer.Play(&other.sound);  // one more: the first play gives way
    EXPECT_EQ(mixer.Playing(), mixing::EffectMixer::kChannels);
    const std::vector<float> out = Render(mixer, kDelay + 10);
    const float sum = static_cast<float>(mixing::EffectMixer::kChannels) / 32768.0f;
    EXPECT_NEAR(out[2 * (kDelay + 5)], sum, 1e-6f);
}

TEST(EffectMixer, AHeldMixIsSilentAndGoesOnWhereItStopped) {
    mixing::EffectMixer mixer;
    mixer.Reset(kRate);
    const Effect ramp = Ramp(3000, 0, 5);
    mixer.Play(&ramp.sound);
    std::vector<float> out = Render(mixer, 1000);  // frames 0 to 999 of the effect have entered
    mixer.Hold(true);
    const std::vector<float> held = Render(mixer, 2000);
    for (size_t i = kDelay; i < 2000; ++i)
        ASSERT_EQ(held[2 * i], 0.0f) << "frame " << i;
    EXPECT_EQ(mixer.Playing(), 1u);
    mixer.Hold(false);
    out = Render(mixer, 500);
    // After the limiter's delay (silence from the held time), the effect's frame 1000 on.
    EXPECT_NEAR(out[2 * kDelay], ramp.samples[1000] / 32768.0f, 1e-6f);
    EXPECT_NEAR(out[2 * (kDelay + 100)], ramp.samples[1100] / 32768.0f, 1e-6f);
}

TEST(EffectMixer, EachEffectKeepsItsLengthAtItsOwnRate) {
    struct Case {
        int32_t rate;
        size_t outputFrames;
    };
    for (const Case c : {Case{kRate, 1000}, Case{22050, 2000}, Case{11025, 4000}, Case{88200, 500}}) {
        mixing::EffectMixer mixer;
        mixer.Reset(kRate);
        const Effect constant = Ramp(1000, 1000, 0, c.rate);
        mixer.Play(&constant.sound);
        const std::vector<float> out = Render(mixer, 6000);
        size_t sounding = 0;
        for (size_t i = 0; i < 6000; ++i)
            if (out[2 * i] != 0.0f) ++sounding;
        EXPECT_NEAR(static_cast<double>(sounding), static_cast<double>(c.outputFrames), 1.0) << c.rate;
    }
}

TEST(EffectMixer, GainAndForgetSilenceTheMix) {
    mixing::EffectMixer mixer;
    mixer.Reset(kRate);
    const Effect constant = Ramp(20000, 8000, 0);
    mixer.Play(&constant.sound);
    mixer.SetGain(0.0f);
    std::vector<float> out = Render(mixer, 8000);
    EXPECT_EQ(Peak(std::vector<float>(out.begin() + 2 * 4000, out.end())), 0.0f);
    mixer.SetGain(1.0f);
    out = Render(mixer, 4000);
    EXPECT_NEAR(out[2 * 3999], 8000.0f / 32768.0f, 1e-6f);
    mixer.Forget(&constant.sound);
    EXPECT_EQ(mixer.Playing(), 0u);
    out = Render(mixer, 1000);
    EXPECT_EQ(out[2 * 999], 0.0f);
}

}  // namespace
