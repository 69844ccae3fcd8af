// The committed sound effects decode as 16-bit mono PCM at 44.1 kHz, are short, audible, unclipped,
// start and end at rest, are equally loud at their peaks, and are tones in the range small speakers play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "tests/tools/energy_by_frequency.h"
#include "tools/assetgen/bmp_file.h"
#include "tools/assetgen/sound_effects.h"
#include "tools/assetgen/wav_file.h"

namespace {

// The game's eight from its own list, then the sounds the player may turn on (a landing, captures of 1 to 6
// or more discs, a new game, a game over) from the generator's: the same checks for all. Paths below assets/.
std::vector<std::string> EffectPaths() {
    std::vector<std::string> paths;
    for (const char* name : kSoundFiles)
        paths.push_back(RelativePath(name));
    for (int32_t n = 0; n < kMoreSoundCount; ++n)
        paths.push_back(std::string("Ton/") + MoreSoundFileName(n));
    return paths;
}
const std::vector<std::string> kEffects = EffectPaths();

Wave Load(const std::string& relative) {
    const std::string path = std::string(KARVUN_ASSETS_DIR) + "/" + relative;
    std::vector<uint8_t> bytes;
    std::string error;
    Wave wave;
    EXPECT_TRUE(ReadFileBytes(path, bytes, error)) << error;
    EXPECT_TRUE(DecodeWav(bytes, wave, error)) << path << ": " << error;
    return wave;
}

int32_t Peak(const Wave& w) {
    int32_t peak = 0;
    for (int16_t s : w.samples)
        peak = std::max(peak, std::abs(int32_t(s)));
    return peak;
}

class EffectFile : public ::testing::TestWithParam<std::string> {};

TEST_P(EffectFile, IsShortAudibleUnclippedMonoPcm) {
    const Wave w = Load(GetParam());
    EXPECT_EQ(w.sampleRate, 44100u);
    EXPECT_EQ(w.channels, 1u);
    EXPECT_EQ(w.bitsPerSample, 16u);
    ASSERT_FALSE(w.samples.empty());
    EXPECT_LE(w.samples.size(), size_t(44100 * 3 / 2)) << "longer than 1.5 s";
    EXPECT_GE(w.samples.size(), size_t(44100 / 10)) << "shorter than 0.1 s";
    for (int16_t s : w.samples) {
        ASSERT_TRUE(s != 32767 && s != -32767 && s != -32768) << "a clipped sample";
    }
    // Audible: the loudest tenth of a second carries real energy, not only a lone peak.
    double best = 0;
    for (size_t start = 0; start + 4410 <= w.samples.size(); start += 2205) {
        double sum = 0;
        for (size_t i = start; i < start + 4410; ++i)
            sum += double(w.samples[i]) * w.samples[i];
        best = std::max(best, std::sqrt(sum / 4410));
    }
    EXPECT_GT(best, 2000.0) << "RMS of the loudest 0.1 s";
}

// A sound that starts or stops away from zero clicks.
TEST_P(EffectFile, StartsAndEndsAtRest) {
    const Wave w = Load(GetParam());
    ASSERT_GE(w.samples.size(), size_t(64));
    EXPECT_LE(std::abs(int32_t(w.samples.front())), 16);
    EXPECT_LE(std::abs(int32_t(w.samples.back())), 16);
    // And gets there gently: the first and last half millisecond stay well below the peak.
    const int32_t peak = Peak(w);
    for (size_t i = 0; i < 22; ++i) {
        EXPECT_LT(std::abs(int32_t(w.samples[i])), peak / 4) << "sample " << i;
        EXPECT_LT(std::abs(int32_t(w.samples[w.samples.size() - 1 - i])), peak / 4)
            << "sample from the end " << i;
    }
}

// Laptop and phone speakers play little below 300 Hz: an effect must carry most of its energy between 300 Hz
// and 5 kHz and little below, and be tonal there (a low spectral flatness: partials, not hiss).
TEST_P(EffectFile, IsTonalAndHeardOnSmallSpeakers) {
    const Wave w = Load(GetParam());
    const Spectrum s = EnergySpectrum(w.samples, w.sampleRate);
    EXPECT_LE(BandShare(s, 0, 300), 0.15) << "energy below 300 Hz";
    EXPECT_GE(BandShare(s, 300, 5000), 0.70) << "energy from 300 Hz to 5 kHz";
    EXPECT_LE(BandFlatness(s, 300, 5000), 0.05) << "spectral flatness from 300 Hz to 5 kHz";
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectFile, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                             const std::string name = p.param.substr(p.param.rfind('/') + 1);
                             return name.substr(0, name.find('.'));
                         });

TEST(EffectFiles, PeaksAreWithinOneDecibel) {
    int32_t low = 32768, high = 0;
    for (const std::string& name : kEffects) {
        const int32_t peak = Peak(Load(name));
        low = std::min(low, peak);
        high = std::max(high, peak);
    }
    ASSERT_GT(low, 0);
    EXPECT_LE(20 * std::log10(double(high) / low), 1.0) << "peaks from " << low << " to " << high;
}

// The frequency below which half of a sound's energy lies.
double MedianHertz(const Wave& w) {
    const Spectrum s = EnergySpectrum(w.samples, w.sampleRate);
    double total = 0;
    for (double e : s.energy)
        total += e;
    double sum = 0;
    for (size_t k = 0; k < s.energy.size(); ++k) {
        sum += s.energy[k];
        if (sum >= total / 2) return double(k) * s.binHertz;
    }
    return 0;
}

// A capture of more discs sounds higher: each of the six capture sounds above the one before.
TEST(EffectFiles, CapturesRiseWithTheDiscsTurned) {
    double previous = 0;
    for (int32_t n = 1; n <= 6; ++n) {
        const double hertz = MedianHertz(Load(std::string("Ton/") + MoreSoundFileName(n)));
        EXPECT_GT(hertz, previous * 1.05) << "capture" << n;
        previous = hertz;
    }
}

// The measures themselves, on signals whose answer is known.
TEST(EffectSpectrum, MeasuresKnownSignals) {
    struct Case {
        const char* what;
        double hertz;  // a sine of this frequency, or white noise for 0
        double low, high;
        double shareAtLeast, shareAtMost;
        double flatnessAtLeast, flatnessAtMost;
    };
    const Case cases[] = {
        {"a 100 Hz sine", 100, 0, 300, 0.99, 1.0, 0.0, 0.01},
        {"a 1 kHz sine", 1000, 300, 5000, 0.99, 1.0, 0.0, 0.01},
        {"an 8 kHz sine", 8000, 300, 5000, 0.0, 0.01, 0.0, 1.0},
        {"white noise", 0, 300, 5000, 0.18, 0.26, 0.4, 0.7},  // the band is 4.7 kHz of 22.05
    };
    for (const Case& c : cases) {
        std::vector<int16_t> samples(22050);
        uint32_t state = 12345;
        for (size_t i = 0; i < samples.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            const double v = c.hertz > 0 ? std::sin(2 * std::numbers::pi * c.hertz * double(i) / 44100)
                                         : double(state >> 8) / double(1u << 23) - 1.0;
            samples[i] = int16_t(std::lround(v * 16000));
        }
        const Spectrum s = EnergySpectrum(samples, 44100);
        const double share = BandShare(s, c.low, c.high);
        const double flatness = BandFlatness(s, c.low, c.high);
        EXPECT_GE(share, c.shareAtLeast) << c.what;
        EXPECT_LE(share, c.shareAtMost) << c.what;
        EXPECT_GE(flatness, c.flatnessAtLeast) << c.what;
        EXPECT_LE(flatness, c.flatnessAtMost) << c.what;
    }
}

}  // namespace
