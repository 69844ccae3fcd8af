// Synthesis of the eight sound effects from sine partials, filtered noise of a fixed seed, and envelopes.
#include "tools/assetgen/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRate = kSampleRate;
// Every effect's loudest sample: 3 dB below full scale.
constexpr double kPeak = 32767.0 * 0.70795;
constexpr double kFadeIn = 0.003;  // seconds
constexpr double kFadeOut = 0.030;

using Signal = std::vector<double>;

Signal Silence(double seconds) {
    return Signal(size_t(std::lround(seconds * kRate)), 0.0);
}

// A small fixed-seed generator: the same noise on every run.
struct Noise {
    uint32_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};

double Decay(double t, double seconds) {
    return std::exp(-t / seconds);
}

// A sine whose frequency glides exponentially from f0 to f1 over the glide time, then holds.
void AddGlide(Signal& s, double start, double f0, double f1, double glide, double amp, double decay) {
    double phase = 0;
    for (size_t i = size_t(start * kRate); i < s.size(); ++i) {
        const double t = double(i) / kRate - start;
        const double f = f0 * std::pow(f1 / f0, std::min(t / glide, 1.0));
        phase += kTwoPi * f / kRate;
        s[i] += amp * Decay(t, decay) * std::sin(phase);
    }
}

// A bell-like tone: partials at the given ratios, the higher ones dying sooner.
void AddBell(Signal& s, double start, double f, const std::vector<double>& ratios, double amp, double decay) {
    for (size_t k = 0; k < ratios.size(); ++k) {
        const double partialAmp = amp / double(k + 1);
        const double partialDecay = decay / (1.0 + 0.6 * double(k));
        for (size_t i = size_t(start * kRate); i < s.size(); ++i) {
            const double t = double(i) / kRate - start;
            s[i] += partialAmp * Decay(t, partialDecay) * std::sin(kTwoPi * f * ratios[k] * t);
        }
    }
}

// Noise through a resonant band-pass whose centre moves from f0 to f1, shaped by an attack and a decay.
void AddNoiseBand(Signal& s, uint32_t seed, double start, double length, double f0, double f1, double q,
                  double amp, double attack) {
    Noise noise{seed};
    double low = 0, band = 0;
    const double damping = 1.0 / q;
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(length * kRate);
    for (size_t j = 0; j < count && first + j < s.size(); ++j) {
        const double t = double(j) / kRate;
        const double f = f0 + (f1 - f0) * t / length;
        const double c = 2 * std::sin(std::numbers::pi * f / kRate);
        const double high = noise.Next() - low - damping * band;
        band += c * high;
        low += c * band;
        const double env = std::min(t / attack, 1.0) * (1.0 - t / length);
        s[first + j] += amp * env * band;
    }
}

// Short fades at both ends, then the peak brought to the common level.
Wave Finish(Signal s) {
    const double fadeIn = kFadeIn * kRate;
    const double fadeOut = kFadeOut * kRate;
    const double n = double(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const double fromStart = double(i) / fadeIn;
        const double toEnd = (n - 1 - double(i)) / fadeOut;
        s[i] *= std::min({fromStart, toEnd, 1.0});
    }
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::fabs(v));
    Wave wave;
    wave.sampleRate = kSampleRate;
    wave.channels = 1;
    wave.bitsPerSample = 16;
    wave.samples.reserve(s.size());
    for (double v : s)
        wave.samples.push_back(int16_t(std::lround(peak > 0 ? v / peak * kPeak : 0.0)));
    return wave;
}

Wave Pop() {
    Signal s = Silence(0.30);
    AddGlide(s, 0, 320, 980, 0.05, 1.0, 0.06);
    AddGlide(s, 0, 640, 1960, 0.05, 0.25, 0.03);
    return Finish(s);
}

Wave Drum() {
    Signal s = Silence(0.90);
    AddGlide(s, 0, 150, 62, 0.12, 1.0, 0.22);
    AddGlide(s, 0, 230, 120, 0.06, 0.35, 0.08);
    AddNoiseBand(s, 0x1234567u, 0, 0.08, 900, 300, 1.2, 0.6, 0.001);
    return Finish(s);
}

Wave Whoosh() {
    Signal s = Silence(0.50);
    AddNoiseBand(s, 0x2468ACEu, 0.0, 0.48, 500, 3200, 3.0, 1.0, 0.22);
    AddGlide(s, 0.02, 900, 1400, 0.05, 0.2, 0.03);  // the click that starts it
    return Finish(s);
}

Wave Chimes() {
    Signal s = Silence(1.10);
    const std::vector<double> bell{1.0, 2.0, 3.01, 4.2};
    AddBell(s, 0.00, 1046.5, bell, 1.0, 0.35);
    AddBell(s, 0.08, 1318.5, bell, 0.9, 0.35);
    AddBell(s, 0.16, 1568.0, bell, 0.9, 0.40);
    AddBell(s, 0.24, 2093.0, bell, 0.8, 0.45);
    return Finish(s);
}

Wave Crumble() {
    Signal s = Silence(0.80);
    AddGlide(s, 0, 110, 70, 0.1, 0.6, 0.12);
    Noise when{0x51EDu};
    for (int32_t k = 0; k < 14; ++k) {
        const double start = 0.55 * (when.Next() + 1) / 2 * (k + 1) / 14.0;
        const double f = 300 + 600 * (when.Next() + 1) / 2;
        AddNoiseBand(s, 0x9000u + uint32_t(k), start, 0.05 + 0.04 * (when.Next() + 1) / 2, f, f * 0.7, 2.0,
                     1.0 - 0.05 * k, 0.002);
    }
    return Finish(s);
}

Wave Splash() {
    Signal s = Silence(0.65);
    AddNoiseBand(s, 0xB0B0u, 0.0, 0.35, 2400, 1200, 1.5, 1.0, 0.015);
    const double drops[4][2] = {{0.06, 900}, {0.14, 1300}, {0.21, 1100}, {0.30, 1600}};
    for (const auto& d : drops)
        AddGlide(s, d[0], d[1], d[1] * 2.2, 0.04, 0.5, 0.03);
    return Finish(s);
}

Wave Gong() {
    Signal s = Silence(1.45);
    const std::vector<double> partials{1.0, 1.52, 2.11, 2.77, 3.43, 4.2, 5.4};
    AddBell(s, 0, 130.8, partials, 1.0, 0.9);
    AddBell(s, 0, 131.6, {1.0, 2.11}, 0.5, 0.9);  // a slow beat against the fundamental
    AddNoiseBand(s, 0x60D6u, 0, 0.05, 1500, 600, 1.0, 0.4, 0.002);
    return Finish(s);
}

Wave Sparkle() {
    Signal s = Silence(0.45);
    const std::vector<double> ping{1.0, 2.4};
    AddBell(s, 0.00, 2637.0, ping, 1.0, 0.08);
    AddBell(s, 0.05, 3136.0, ping, 0.8, 0.08);
    AddBell(s, 0.10, 3951.1, ping, 0.7, 0.10);
    AddBell(s, 0.15, 5274.0, ping, 0.5, 0.10);
    return Finish(s);
}

}  // namespace

const char* EffectFileName(int32_t n) {
    static const char* const kNames[kEffectCount] = {"ball01.wav",   "taiko01b.wav", "button08.wav",
                                                     "cancel06.wav", "cancel07.wav", "button01.wav",
                                                     "dora_b.wav",   "cancel03.wav"};
    return n >= 0 && n < kEffectCount ? kNames[n] : "";
}

Wave MakeEffect(int32_t n) {
    switch (n) {
        case 0:
            return Pop();
        case 1:
            return Drum();
        case 2:
            return Whoosh();
        case 3:
            return Chimes();
        case 4:
            return Crumble();
        case 5:
            return Splash();
        case 6:
            return Gong();
        default:
            return Sparkle();
    }
}
