/*
 * Supplies the numeric building blocks of sample synthesis: series-based sine and exponential with
 * argument reduction, a xorshift noise step, saw and pulse harmonic tables tapered by a Lanczos
 * factor, low-pass weighting and scaling to signed bytes. Tables from SawAmps, PulseAmps and
 * LowPassed are evaluated by Harmonics through Sine, and ToSampleBytes finishes a signal.
 */
#include "tools/music/synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// sin(x) for |x| <= pi/2 by its Taylor series; the error stays below 1e-9.
double SineQuarter(double x) {
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int k = 1; k <= 7; ++k) {
        // Each term is the previous one times -x^2/((2k)(2k+1)), so seven steps reach the x^15
        // term without forming powers or factorials.
        term *= -x2 / ((2.0 * k) * (2.0 * k + 1.0));
        sum += term;
    }
    return sum;
}

// sin(pi x) / (pi x), the Lanczos factor that tames the ringing of a cut series.
double Sinc(double x) {
    if (x == 0.0) return 1.0;
    return Sine(x / 2.0) / (kPi * x);
}

}  // namespace

double Sine(double turns) {
    // Takes the turn nearest zero, then folds magnitudes over a quarter back by sin(pi - a) =
    // sin(a); for example 0.7 turns gives -0.3, folded to -0.2.
    double x = turns - std::floor(turns + 0.5);  // -0.5 .. 0.5
    if (x > 0.25) x = 0.5 - x;
    if (x < -0.25) x = -0.5 - x;
    return SineQuarter(2.0 * kPi * x);
}

double Exp(double x) {
    // Halve the argument until the series converges fast, then square back.
    int halvings = 0;
    // For example x = 3 is halved three times to 0.375, and the sum is then squared three times.
    while (x > 0.5 || x < -0.5) {
        x /= 2.0;
        ++halvings;
    }
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k <= 14; ++k) {
        term *= x / k;
        sum += term;
    }
    for (int i = 0; i < halvings; ++i) sum *= sum;
    return sum;
}

double DecayFactor(double tauSamples) { return Exp(-1.0 / tauSamples); }

double NextNoise(Noise& noise) {
    // xorshift32
    uint32_t s = noise.state;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    noise.state = s;
    return static_cast<double>(s) / 2147483648.0 - 1.0;
}

double Harmonics(double phase, const std::vector<double>& amps) {
    double sum = 0.0;
    for (size_t h = 0; h < amps.size(); ++h) {
        if (amps[h] != 0.0) sum += amps[h] * Sine(phase * static_cast<double>(h + 1));
    }
    return sum;
}

std::vector<double> SawAmps(int count) {
    std::vector<double> amps(static_cast<size_t>(count));
    for (int h = 1; h <= count; ++h) {
        // The Lanczos factor falls towards 0 as h nears count + 1, so the top harmonics fade out
        // instead of stopping short.
        amps[static_cast<size_t>(h - 1)] = Sinc(static_cast<double>(h) / (count + 1)) / h;
    }
    return amps;
}

std::vector<double> PulseAmps(int count, double duty) {
    std::vector<double> amps(static_cast<size_t>(count));
    for (int h = 1; h <= count; ++h) {
        const double shape = Sine(0.5 * h * duty);  // sin(pi h duty)
        amps[static_cast<size_t>(h - 1)] = shape * Sinc(static_cast<double>(h) / (count + 1)) / h;
    }
    return amps;
}

std::vector<double> LowPassed(const std::vector<double>& amps, double cutoff) {
    std::vector<double> out(amps.size());
    for (size_t h = 0; h < amps.size(); ++h) {
        const double ratio = static_cast<double>(h + 1) / cutoff;
        // With cutoff 7, harmonic 7 keeps 1/sqrt(2) of its amplitude and harmonic 14 about a
        // quarter.
        out[h] = amps[h] / std::sqrt(1.0 + ratio * ratio * ratio * ratio);
    }
    return out;
}

std::vector<int8_t> ToSampleBytes(const std::vector<double>& signal, double peak) {
    double largest = 0.0;
    for (double v : signal) largest = std::max(largest, std::fabs(v));
    // An all-zero signal yields all-zero bytes; otherwise the largest magnitude maps to peak *
    // 127.
    const double scale = largest > 0.0 ? peak * 127.0 / largest : 0.0;
    std::vector<int8_t> bytes;
    bytes.reserve(signal.size() + 1);
    for (double v : signal) {
        const long rounded = std::lround(v * scale);
        bytes.push_back(static_cast<int8_t>(std::clamp(rounded, -127L, 127L)));
    }
    if (bytes.size() % 2 != 0) bytes.push_back(0);
    return bytes;
}
