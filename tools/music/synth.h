#pragma once
// Building blocks for the synthesised samples: our own sine and exponential
// (so the bytes do not depend on the maths library), a fixed-seed noise
// source, band-limited waveforms and the conversion to signed 8-bit data.

#include <cstdint>
#include <vector>

// Bytes a second of a sample that our player plays at C-2 (period 428):
// the rate at which the instruments are synthesised.
constexpr double kRateAtC2 = 3579540.0 / 428.0;

// sin(2 * pi * turns).
double Sine(double turns);
// e^x.
double Exp(double x);

// Time constant tau (in samples) as the per-sample factor of a decay.
double DecayFactor(double tauSamples);

struct Noise {
    uint32_t state = 0x2545F491u;
};
// Uniform in [-1, 1).
double NextNoise(Noise& noise);

// Sums of harmonics of a waveform at the given phase (in turns). amps[h]
// is the amplitude of harmonic h + 1.
double Harmonics(double phase, const std::vector<double>& amps);

// Harmonic amplitudes of a sawtooth (all harmonics 1/h) and of a pulse of
// the given duty, cut after `count` harmonics with a gentle roll-off so the
// top harmonics do not ring.
std::vector<double> SawAmps(int count);
std::vector<double> PulseAmps(int count, double duty);
// Each harmonic weighted by a low-pass of the given cut-off (in harmonics).
std::vector<double> LowPassed(const std::vector<double>& amps, double cutoff);

// Scales the signal so its largest magnitude becomes `peak` (0..1 of full
// scale), rounds to signed bytes and pads to an even length.
std::vector<int8_t> ToSampleBytes(const std::vector<double>& signal, double peak);
