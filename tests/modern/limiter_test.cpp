// The limiter: one effect passes unchanged, any number of overlapping ones stay below full scale, and the
// gain changes land exactly (mute is true silence).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/limiter.h"

namespace {

constexpr int kRate = 44100;
constexpr size_t kDelay = mixing::Limiter::kLookAhead;

// A stereo tone with a short fade-in, as an effect.
std::vector<float> Tone(float amplitude, float hertz, size_t frames, size_t start = 0) {
    std::vector<float> samples(frames * 2, 0.0f);
    for (size_t i = start; i < frames; ++i) {
        const float t = static_cast<float>(i - start) / kRate;
        const float fade = std::fmin(1.0f, static_cast<float>(i - start) / 200.0f);
        samples[2 * i] = samples[2 * i + 1] = amplitude * fade * std::sin(6.2831853f * hertz * t);
    }
    return samples;
}

// Runs the limiter over samples in blocks of the mixer's size.
std::vector<float> Limit(std::vector<float> samples, float gain, size_t block = 1024) {
    mixing::Limiter limiter;
    limiter.Reset(2, kRate);
    for (size_t at = 0; at < samples.size() / 2; at += block) {
        const size_t n = std::min(block, samples.size() / 2 - at);
        limiter.Process(samples.data() + at * 2, n, gain);
    }
    return samples;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples)
        peak = std::fmax(peak, std::fabs(s));
    return peak;
}

TEST(Limiter, OneEffectBelowTheLimitComesOutUnchangedOnlyLater) {
    const std::vector<float> tone = Tone(0.8f, 440.0f, 20000);
    const std::vector<float> out = Limit(tone, 1.0f);
    for (size_t i = 0; i + kDelay < tone.size() / 2; ++i) {
        ASSERT_EQ(out[2 * (i + kDelay)], tone[2 * i]) << "frame " << i;
    }
}

TEST(Limiter, OverlappingEffectsNeverReachFullScale) {
    // The mixer hands the limiter the sum at a 32nd of its level; the limiter's gain gives it back.
    for (const int copies : {2, 8, 32}) {
        std::vector<float> sum(44100 * 2, 0.0f);
        for (int k = 0; k < copies; ++k) {
            const std::vector<float> tone = Tone(0.9f, 200.0f + 37.0f * static_cast<float>(k), 44100, 0);
            for (size_t i = 0; i < sum.size(); ++i)
                sum[i] += tone[i] / 32.0f;
        }
        ASSERT_GT(Peak(sum) * 32.0f, 1.0f) << "the plain sum would clip";
        const std::vector<float> out = Limit(sum, 32.0f);
        EXPECT_LE(Peak(out), mixing::kLimit) << copies << " copies";
        // The limit is a ceiling, not a squeeze: the loud sum still comes close to it.
        EXPECT_GT(Peak(out), mixing::kLimit * 0.95f) << copies << " copies";
    }
}

TEST(Limiter, ASuddenPeakIsMetBeforeItArrives) {
    // Silence, then a full-scale square wave at twice the limit: no output sample above the limit, and
    // the gain falls gradually (no step larger than a slide over the look-ahead allows).
    std::vector<float> in(8000 * 2, 0.0f);
    for (size_t i = 4000; i < 8000; ++i)
        in[2 * i] = in[2 * i + 1] = (i / 50) % 2 == 0 ? 1.8f : -1.8f;
    const std::vector<float> out = Limit(in, 1.0f, 333);
    EXPECT_LE(Peak(out), mixing::kLimit);
    EXPECT_GT(Peak(out), mixing::kLimit * 0.99f);
    // Before the square wave arrives at the output, the gain has already eased down: the first output
    // sample of it is already limited, and it was never cut to silence.
    EXPECT_NEAR(std::fabs(out[2 * (4000 + kDelay)]), mixing::kLimit, 1e-4f);
}

TEST(Limiter, AGainChangeSlidesAndLandsExactly) {
    std::vector<float> in(44100 * 2, 0.5f);
    mixing::Limiter limiter;
    limiter.Reset(2, kRate);
    limiter.Process(in.data(), 22050, 1.0f);
    // Muted from here: within 10 ms and the look-ahead the output is exactly zero, without a jump.
    float* rest = in.data() + 22050 * 2;
    limiter.Process(rest, 22050, 0.0f);
    const size_t ramp = 441 + kDelay + 1;
    for (size_t i = ramp; i < 22050; ++i)
        ASSERT_EQ(rest[2 * i], 0.0f) << "frame " << i;
    for (size_t i = 1; i < ramp; ++i)
        ASSERT_LE(std::fabs(rest[2 * i] - rest[2 * i - 2]), 0.5f / 400.0f) << "frame " << i;
}

TEST(Limiter, SilentBlocksAreSkippedWithTheSameResult) {
    // A burst over the limit, a silence of several blocks, then a tone: handed over in blocks (the silent
    // ones skipped) or as one block (nothing skipped), the output is the same.
    std::vector<float> in(12288 * 2, 0.0f);
    for (size_t i = 0; i < 1024; ++i)
        in[2 * i] = in[2 * i + 1] = (i / 40) % 2 == 0 ? 2.0f : -2.0f;
    for (size_t i = 8192; i < 12288; ++i)
        in[2 * i] = in[2 * i + 1] = 0.7f * std::sin(0.05f * static_cast<float>(i));
    const std::vector<float> blocks = Limit(in, 1.0f, 1024);
    const std::vector<float> whole = Limit(in, 1.0f, 12288);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_NEAR(blocks[i], whole[i], 1e-5f) << "sample " << i;
}

TEST(Limiter, AnyChannelCountIsServed) {
    for (const int channels : {1, 2, 6}) {
        std::vector<float> in(4096 * static_cast<size_t>(channels), 3.0f);
        mixing::Limiter limiter;
        limiter.Reset(channels, 48000);
        limiter.Process(in.data(), 4096, 1.0f);
        EXPECT_LE(Peak(in), mixing::kLimit) << channels;
        EXPECT_NEAR(in.back(), mixing::kLimit, 1e-5f) << channels;
    }
}

}  // namespace
