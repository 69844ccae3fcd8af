// Synthesis of the eight sound effects from sine partials, pitch glides and envelopes: every effect is tonal
// and carries most of its energy between 300 Hz and 5 kHz, the range that small speakers play.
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

// A corner of a pitch path: at t seconds the frequency f.
struct Point2 {
    double t;
    double f;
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

struct Partial {
    double ratio;  // of the fundamental
    double amp;
    double decay;  // seconds
};

// A struck tone of inharmonic partials, each with its own level and decay, each reaching its level after the
// attack time: gongs, drums and wooden knocks.
void AddPartials(Signal& s, double start, double f, const std::vector<Partial>& partials, double attack) {
    for (const Partial& p : partials) {
        for (size_t i = size_t(start * kRate); i < s.size(); ++i) {
            const double t = double(i) / kRate - start;
            const double rise = attack > 0 ? std::min(t / attack, 1.0) : 1.0;
            s[i] += p.amp * rise * Decay(t, p.decay) * std::sin(kTwoPi * f * p.ratio * t);
        }
    }
}

// A tone of a few harmonics whose pitch follows the path given as (time, frequency) corners, linear in the
// logarithm of the frequency between them, under an envelope that rises over attack and falls to nothing at
// the last corner.
void AddSweep(Signal& s, double start, const std::vector<Point2>& path, const std::vector<double>& harmonics,
              double amp, double attack) {
    const double length = path.back().t;
    double phase = 0;
    size_t segment = 0;
    for (size_t i = size_t(start * kRate); i < s.size(); ++i) {
        const double t = double(i) / kRate - start;
        if (t >= length) break;
        while (segment + 2 < path.size() && t >= path[segment + 1].t)
            ++segment;
        const Point2 a = path[segment];
        const Point2 b = path[segment + 1];
        const double f = a.f * std::pow(b.f / a.f, (t - a.t) / (b.t - a.t));
        phase += kTwoPi * f / kRate;
        const double env = std::min(t / attack, 1.0) * std::pow(1.0 - t / length, 1.5);
        double v = 0;
        for (size_t k = 0; k < harmonics.size(); ++k)
            v += harmonics[k] * std::sin(phase * double(k + 1));
        s[i] += amp * env * v;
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

// The blast: a high-tuned drum whose pitch drops as it is struck, a wooden crack on top and a short ringing
// after it, all in the range that small speakers play; a faint low thump under it for large ones.
Wave Drum() {
    Signal s = Silence(0.90);
    AddGlide(s, 0, 660, 392, 0.07, 1.0, 0.20);
    AddGlide(s, 0, 1050, 620, 0.07, 0.4, 0.10);
    AddPartials(s, 0, 1760, {{1.0, 0.3, 0.025}, {1.47, 0.2, 0.02}, {2.09, 0.15, 0.015}}, 0.0);
    AddPartials(s, 0.015, 392, {{1.0, 0.4, 0.35}, {2.0, 0.25, 0.25}, {3.0, 0.15, 0.18}}, 0.01);
    AddGlide(s, 0, 150, 90, 0.08, 0.25, 0.10);
    return Finish(s);
}

// The columns turning: a whistled swoop up and back down, in two voices a fifth apart.
Wave Whoosh() {
    Signal s = Silence(0.50);
    const std::vector<Point2> swoop{{0.0, 440}, {0.16, 1320}, {0.46, 700}};
    AddSweep(s, 0.0, swoop, {1.0, 0.3, 0.12}, 1.0, 0.03);
    AddSweep(s, 0.02, {{0.0, 660}, {0.16, 1980}, {0.44, 1050}}, {1.0, 0.2}, 0.45, 0.03);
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

// The stones turning plain: a cascade of wooden knocks falling down a pentatonic scale, after a thock.
Wave Crumble() {
    Signal s = Silence(0.80);
    AddGlide(s, 0, 520, 392, 0.04, 0.8, 0.07);
    const double notes[9] = {1760.0, 1568.0, 1318.5, 1174.7, 1046.5, 880.0, 784.0, 659.3, 587.3};
    for (int32_t k = 0; k < 9; ++k) {
        const double start = 0.03 + 0.055 * k + (k % 2 == 0 ? 0.0 : 0.008);  // a little uneven, as tumbling
        AddPartials(s, start, notes[k], {{1.0, 0.8, 0.07}, {3.99, 0.3, 0.02}, {9.1, 0.08, 0.008}}, 0.0);
    }
    return Finish(s);
}

// The paint: drops falling into the colour, each a bubble whose pitch leaps up, over a soft bright chord.
Wave Splash() {
    Signal s = Silence(0.65);
    const double drops[5][2] = {{0.0, 700}, {0.07, 950}, {0.15, 820}, {0.24, 1150}, {0.34, 1000}};
    for (const auto& d : drops)
        AddGlide(s, d[0], d[1], d[1] * 1.8, 0.05, 0.8, 0.05);
    AddPartials(s, 0.02, 523.25, {{1.0, 0.22, 0.25}, {1.5, 0.18, 0.25}, {2.0, 0.12, 0.2}}, 0.06);
    return Finish(s);
}

// The pace event begins: a gong struck at B flat, its fundamental soft and its bright inharmonic partials
// carrying it, one of them beating slowly against a neighbour.
Wave Gong() {
    Signal s = Silence(1.45);
    AddPartials(s, 0, 233.1,
                {{1.0, 0.30, 0.9},
                 {1.52, 0.75, 0.8},
                 {2.11, 1.0, 0.7},
                 {2.13, 0.5, 0.7},
                 {2.77, 0.7, 0.55},
                 {3.43, 0.55, 0.45},
                 {4.2, 0.4, 0.35},
                 {5.4, 0.3, 0.25},
                 {6.8, 0.2, 0.15}},
                0.01);
    AddPartials(s, 0, 2200, {{1.0, 0.4, 0.02}, {1.31, 0.3, 0.015}}, 0.0);  // the mallet's strike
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

// A landing: a short wooden tap, a few inharmonic partials that die within a tenth of a second.
Wave Tap() {
    Signal s = Silence(0.16);
    AddPartials(s, 0, 740, {{1.0, 1.0, 0.035}, {2.32, 0.35, 0.02}, {4.1, 0.12, 0.01}}, 0.002);
    AddGlide(s, 0, 480, 400, 0.03, 0.35, 0.03);
    return Finish(s);
}

// A capture: two quick bell notes a fifth apart, starting from a note of the pentatonic scale that climbs
// with the number of discs turned.
Wave Chirp(int32_t step) {
    constexpr double kNotes[6] = {523.25, 587.33, 659.26, 783.99, 880.0, 1046.5};
    const double f = kNotes[std::clamp(step, 0, 5)];
    Signal s = Silence(0.34);
    const std::vector<double> bell{1.0, 2.0, 3.0};
    AddBell(s, 0.00, f, bell, 1.0, 0.09);
    AddBell(s, 0.06, f * 1.5, bell, 0.9, 0.12);
    return Finish(s);
}

// A new game: a rising major arpeggio, bright and short.
Wave Fanfare() {
    Signal s = Silence(0.75);
    const std::vector<double> bell{1.0, 2.0, 3.0, 4.0};
    const double notes[4] = {523.25, 659.26, 783.99, 1046.5};
    for (int32_t k = 0; k < 4; ++k)
        AddBell(s, 0.09 * k, notes[k], bell, k == 3 ? 1.0 : 0.8, k == 3 ? 0.25 : 0.12);
    return Finish(s);
}

// The game over: a falling minor phrase, slower, the last note held.
Wave Lament() {
    Signal s = Silence(1.30);
    const std::vector<double> bell{1.0, 2.0, 3.0, 4.0};
    const double notes[4] = {783.99, 622.25, 523.25, 392.0};
    for (int32_t k = 0; k < 4; ++k)
        AddBell(s, 0.18 * k, notes[k], bell, 0.9, k == 3 ? 0.45 : 0.16);
    return Finish(s);
}

}  // namespace

const char* MoreSoundFileName(int32_t n) {
    static const char* const kNames[kMoreSoundCount] = {"landing.wav",  "capture1.wav", "capture2.wav",
                                                        "capture3.wav", "capture4.wav", "capture5.wav",
                                                        "capture6.wav", "newgame.wav",  "gameover.wav"};
    return n >= 0 && n < kMoreSoundCount ? kNames[n] : "";
}

Wave MakeMoreSound(int32_t n) {
    if (n == 0) return Tap();
    if (n >= 1 && n <= 6) return Chirp(n - 1);
    return n == 7 ? Fanfare() : Lament();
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
