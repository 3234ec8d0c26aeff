// The drum sounds: pitched sine sweeps for kicks, filtered noise for the
// rest. Each is a one-shot sample (no loop) that fades to silence.

#include <algorithm>

#include "tools/music/instruments.h"
#include "tools/music/synth.h"

namespace {

int Samples(double seconds) { return static_cast<int>(seconds * kRateAtC2); }

// A one-shot sample: the customary two zero bytes first (trackers repeat
// the first word of a sample without a loop), a short fade at the end.
ModSample OneShot(const char* name, std::vector<double> signal, uint8_t volume) {
    const size_t fade = std::min<size_t>(signal.size() / 8, 200);
    for (size_t i = 0; i < fade; ++i) {
        signal[signal.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
    signal.insert(signal.begin(), 2, 0.0);
    ModSample sample;
    sample.name = name;
    sample.data = ToSampleBytes(signal, 1.0);
    sample.volume = volume;
    return sample;
}

// A sine whose pitch falls from start + drop to start; amplitude decays.
std::vector<double> KickBody(double startHz, double dropHz, double dropTau, double ampTau, double seconds) {
    const int count = Samples(seconds);
    std::vector<double> out(static_cast<size_t>(count));
    const double pitchFactor = DecayFactor(dropTau * kRateAtC2);
    const double ampFactor = DecayFactor(ampTau * kRateAtC2);
    double drop = dropHz;
    double amp = 1.0;
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        out[static_cast<size_t>(i)] = amp * Sine(phase);
        phase += (startHz + drop) / kRateAtC2;
        drop *= pitchFactor;
        amp *= ampFactor;
    }
    return out;
}

// Noise through a first-order high-pass (`highPass` 0..1, 1 = difference of
// neighbours) with a linear attack and an exponential decay.
std::vector<double> NoiseBurst(uint32_t seed, double highPass, double attackSeconds, double tauSeconds,
                               double seconds) {
    Noise noise{seed};
    const int count = Samples(seconds);
    const int attack = std::max(1, Samples(attackSeconds));
    const double factor = DecayFactor(tauSeconds * kRateAtC2);
    std::vector<double> out(static_cast<size_t>(count));
    double previous = 0.0;
    double amp = 1.0;
    for (int i = 0; i < count; ++i) {
        const double white = NextNoise(noise);
        const double filtered = white - highPass * previous;
        previous = white;
        const double rise = i < attack ? static_cast<double>(i) / attack : 1.0;
        out[static_cast<size_t>(i)] = filtered * amp * rise;
        if (i >= attack) amp *= factor;
    }
    return out;
}

// Noise smoothed by a one-pole low-pass (`smooth` 0..1, larger = darker).
std::vector<double> LowPassNoise(std::vector<double> signal, double smooth) {
    double state = 0.0;
    for (double& v : signal) {
        state = state * smooth + v * (1.0 - smooth);
        v = state;
    }
    return signal;
}

std::vector<double> Mix(const std::vector<double>& a, double gainA, const std::vector<double>& b, double gainB) {
    std::vector<double> out(std::max(a.size(), b.size()), 0.0);
    for (size_t i = 0; i < a.size(); ++i) out[i] += gainA * a[i];
    for (size_t i = 0; i < b.size(); ++i) out[i] += gainB * b[i];
    return out;
}

std::vector<double> KickSignal() {
    std::vector<double> body = KickBody(48.0, 150.0, 0.022, 0.16, 0.30);
    const std::vector<double> click = NoiseBurst(0x1234567u, 0.3, 0.0, 0.002, 0.01);
    return Mix(body, 1.0, click, 0.35);
}

std::vector<double> SnareSignal() {
    const std::vector<double> tone = KickBody(175.0, 40.0, 0.03, 0.045, 0.24);
    const std::vector<double> hiss = LowPassNoise(NoiseBurst(0xBEEF01u, 0.7, 0.0, 0.075, 0.24), 0.2);
    return Mix(tone, 0.55, hiss, 1.0);
}

}  // namespace

ModSample MakeKick() { return OneShot("kick", KickSignal(), 64); }

ModSample MakeSnare() { return OneShot("snare", SnareSignal(), 56); }

ModSample MakeKickSnare() { return OneShot("kick+snare", Mix(KickSignal(), 1.0, SnareSignal(), 0.75), 64); }

ModSample MakeClosedHat() { return OneShot("closed hat", NoiseBurst(0xC105EDu, 1.0, 0.0, 0.012, 0.07), 28); }

ModSample MakeOpenHat() { return OneShot("open hat", NoiseBurst(0x0BE4u, 1.0, 0.002, 0.09, 0.30), 30); }

ModSample MakeCrash() {
    // With a kick under it: on a single drum channel the crash replaces
    // the kick of the downbeat it marks.
    const std::vector<double> crash = NoiseBurst(0xC4A54u, 0.6, 0.003, 0.35, 1.0);
    return OneShot("kick+crash", Mix(KickSignal(), 1.0, crash, 0.7), 60);
}

ModSample MakeNoiseRiser() {
    // White noise that loops after a short lead-in; played with a slide up
    // it brightens into a sweep.
    Noise noise{0x51CEu};
    std::vector<double> signal(4096);
    for (double& v : signal) v = NextNoise(noise);
    ModSample sample;
    sample.name = "noise sweep";
    sample.data = ToSampleBytes(signal, 1.0);
    sample.volume = 8;
    sample.loopStart = 64;
    sample.loopLength = static_cast<uint32_t>(sample.data.size()) - 64;
    return sample;
}

ModSample MakeSoftKick() { return OneShot("soft kick", KickBody(46.0, 70.0, 0.03, 0.13, 0.30), 56); }

ModSample MakeBrush() { return OneShot("brush", LowPassNoise(NoiseBurst(0xB2B5u, 0.5, 0.012, 0.07, 0.25), 0.35), 40); }

ModSample MakeShaker() { return OneShot("shaker", NoiseBurst(0x5AC3u, 0.9, 0.006, 0.025, 0.10), 24); }
