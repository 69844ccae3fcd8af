// The energy spectrum of a sound effect, for the checks of where its energy lies and how tonal it is.
#pragma once

#include <cstdint>
#include <vector>

struct Spectrum {
    double binHertz = 0;         // the width of one bin
    std::vector<double> energy;  // bin k covers k * binHertz; from 0 Hz to half the sample rate
};

// The whole signal, zero-padded to a power of two, through one discrete Fourier transform.
Spectrum EnergySpectrum(const std::vector<int16_t>& samples, double sampleRate);

// The share of the energy from low (inclusive) to high (exclusive) hertz, from 0 to 1.
double BandShare(const Spectrum& s, double low, double high);

// Spectral flatness of the band: the geometric mean of its bins' energy over their arithmetic mean. White
// noise comes near 0.56, a few steady tones near 0.
double BandFlatness(const Spectrum& s, double low, double high);
