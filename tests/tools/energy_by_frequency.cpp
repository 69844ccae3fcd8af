// A radix-2 Fourier transform over the whole effect and the band measures taken from it.
#include "tests/tools/energy_by_frequency.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace {

// Works in place and needs a power-of-two length, since every pass halves or doubles its blocks;
// EnergySpectrum pads to make that so.
void Transform(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // j counts up with its bits mirrored, the carry running from the top bit down: for n = 8 it
    // goes 4, 2, 6, 1 as i goes 1, 2, 3, 4.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Each pair is met twice, so swapping only when i < j keeps the second meeting from
        // undoing the first.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / double(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

Spectrum EnergySpectrum(const std::vector<int16_t>& samples, double sampleRate) {
    size_t n = 1;
    // An empty signal leaves n at 1, which yields a single bin of zero energy.
    while (n < samples.size())
        n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < samples.size(); ++i)
        a[i] = samples[i];
    Transform(a);
    Spectrum s;
    s.binHertz = sampleRate / double(n);
    s.energy.resize(n / 2 + 1);
    // Bins 0 and n / 2 have no mirror image, so they count once.
    for (size_t k = 0; k <= n / 2; ++k)
        s.energy[k] = std::norm(a[k]) * (k == 0 || k == n / 2 ? 1.0 : 2.0);  // both halves of the spectrum
    return s;
}

double BandShare(const Spectrum& s, double low, double high) {
    double band = 0, total = 0;
    for (size_t k = 0; k < s.energy.size(); ++k) {
        const double f = double(k) * s.binHertz;
        // The total takes in every bin, bin 0 included, so a constant offset in the samples lowers
        // the share of higher bands.
        total += s.energy[k];
        if (f >= low && f < high) band += s.energy[k];
    }
    return total > 0 ? band / total : 0.0;
}

double BandFlatness(const Spectrum& s, double low, double high) {
    double logSum = 0, sum = 0;
    size_t count = 0;
    for (size_t k = 0; k < s.energy.size(); ++k) {
        const double f = double(k) * s.binHertz;
        if (f < low || f >= high) continue;
        const double e = s.energy[k] + 1e-9;  // a silent bin must not make the logarithm infinite
        logSum += std::log(e);
        sum += e;
        ++count;
    }
    // A band narrower than a bin may hold none, and the means below would divide by zero.
    if (count == 0 || sum <= 0) return 0.0;
    return std::exp(logSum / double(count)) / (sum / double(count));
}
