// The pitched instruments. Each is built sample by sample as a sum of
// harmonics whose settings (brightness, loudness, vibrato depth) move
// during the lead-in and stand still from the loop start on, so that the
// loop repeats without a seam.

#include <algorithm>
#include <functional>

#include "tools/music/instruments.h"
#include "tools/music/synth.h"

namespace {

// A sample of `leadIn` + `loop` bytes whose last `loop` bytes repeat.
ModSample Looped(const char* name, const std::vector<double>& signal, int leadIn, uint8_t volume, double peak = 1.0) {
    ModSample sample;
    sample.name = name;
    sample.data = ToSampleBytes(signal, peak);
    sample.volume = volume;
    sample.loopStart = static_cast<uint32_t>(leadIn);
    sample.loopLength = static_cast<uint32_t>(sample.data.size()) - sample.loopStart;
    return sample;
}

// Value of a setting at byte n: moving up to the loop start, then frozen.
double Frozen(int n, int leadIn, const std::function<double(double)>& curve) {
    return curve(static_cast<double>(std::min(n, leadIn)));
}

double Decay(double n, double tau) { return Exp(-n / tau); }

std::vector<double> Add(std::vector<double> a, const std::vector<double>& b, double gainB) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] += gainB * b[i];
    return a;
}

// Phase (in turns) of an oscillator with `cycle` bytes a period and a
// vibrato of relative depth depth(n) and period `vibratoBytes`. Over one
// vibrato period at a fixed depth the phase gains exactly
// vibratoBytes / cycle turns, which keeps a loop of that length seamless.
std::vector<double> VibratoPhase(int count, double cycle, int vibratoBytes, const std::function<double(int)>& depth) {
    std::vector<double> phase(static_cast<size_t>(count));
    double turns = 0.0;
    for (int n = 0; n < count; ++n) {
        phase[static_cast<size_t>(n)] = turns;
        const double lfo = Sine(static_cast<double>(n) / vibratoBytes);
        turns += (1.0 + depth(n) * lfo) / cycle;
    }
    return phase;
}

}  // namespace

ModSample MakePluckBass() {
    constexpr int kCycle = 128;
    constexpr int kLeadIn = 12 * kCycle;
    constexpr int kLoop = 8 * kCycle;
    std::vector<double> shape = Add(SawAmps(40), PulseAmps(40, 0.5), 0.4);
    std::vector<double> signal(kLeadIn + kLoop);
    for (int n = 0; n < kLeadIn + kLoop; ++n) {
        const double cutoff = Frozen(n, kLeadIn, [](double t) { return 3.0 + 16.0 * Decay(t, 420.0); });
        const double amp =
            Frozen(n, kLeadIn, [](double t) { return std::min(1.0, t / 24.0) * (0.55 + 0.45 * Decay(t, 700.0)); });
        signal[static_cast<size_t>(n)] = amp * Harmonics(static_cast<double>(n) / kCycle, LowPassed(shape, cutoff));
    }
    return Looped("pluck bass", signal, kLeadIn, 50);
}

ModSample MakeRoundBass() {
    constexpr int kCycle = 128;
    constexpr int kLeadIn = 12 * kCycle;
    constexpr int kLoop = 8 * kCycle;
    // Mostly the fundamental with a few soft overtones, so that the bass
    // is still heard on small speakers; a little more bite at the start.
    const std::vector<double> body = {1.0, 0.5, 0.28, 0.14, 0.08, 0.04};
    const std::vector<double> attack = {0.0, 0.1, 0.2, 0.2, 0.18, 0.14, 0.1, 0.07, 0.05};
    std::vector<double> signal(kLeadIn + kLoop);
    for (int n = 0; n < kLeadIn + kLoop; ++n) {
        const double bright = Frozen(n, kLeadIn, [](double t) { return Decay(t, 300.0); });
        const double amp =
            Frozen(n, kLeadIn, [](double t) { return std::min(1.0, t / 40.0) * (0.6 + 0.4 * Decay(t, 900.0)); });
        const double phase = static_cast<double>(n) / kCycle;
        signal[static_cast<size_t>(n)] = amp * (Harmonics(phase, body) + bright * Harmonics(phase, attack));
    }
    return Looped("round bass", signal, kLeadIn, 52);
}

ModSample MakeLead() {
    constexpr int kCycle = 32;
    constexpr int kVibrato = 64 * kCycle;  // about 4 to 7 Hz over the notes the lead plays
    constexpr int kLeadIn = kVibrato;
    const std::vector<double> shape = LowPassed(Add(SawAmps(12), PulseAmps(12, 0.25), 0.55), 7.0);
    const std::vector<double> phase = VibratoPhase(kLeadIn + kVibrato, kCycle, kVibrato, [](int n) {
        const double ramp = std::min(1.0, static_cast<double>(n) / kLeadIn);
        return 0.008 * ramp * ramp;
    });
    std::vector<double> signal(phase.size());
    for (int n = 0; n < kLeadIn + kVibrato; ++n) {
        const double amp =
            Frozen(n, kLeadIn, [](double t) { return std::min(1.0, t / 40.0) * (0.8 + 0.2 * Decay(t, 600.0)); });
        signal[static_cast<size_t>(n)] = amp * Harmonics(phase[static_cast<size_t>(n)], shape);
    }
    return Looped("lead", signal, kLeadIn, 44);
}

ModSample MakeChipPluck() {
    constexpr int kCycle = 32;
    constexpr int kLeadIn = 24 * kCycle;
    constexpr int kLoop = 16 * kCycle;
    const std::vector<double> shape = PulseAmps(10, 0.25);
    std::vector<double> signal(kLeadIn + kLoop);
    for (int n = 0; n < kLeadIn + kLoop; ++n) {
        const double amp =
            Frozen(n, kLeadIn, [](double t) { return std::min(1.0, t / 8.0) * (0.2 + 0.8 * Decay(t, 260.0)); });
        signal[static_cast<size_t>(n)] = amp * Harmonics(static_cast<double>(n) / kCycle, shape);
    }
    return Looped("chip pluck", signal, kLeadIn, 30);
}

ModSample MakeChordPad(bool minor) {
    // Three chord tones, each three slightly detuned saws. Every saw makes
    // a whole number of cycles in the loop, so the loop is seamless and
    // the detuning beats slowly (once a loop).
    constexpr int kLoop = 8192;
    constexpr int kLeadIn = 2048;
    constexpr int kAttack = 1800;
    const int rootCycles = 256;  // 32 bytes a cycle: C-2 plays C4
    const std::vector<int> tones = minor ? std::vector<int>{256, 304, 384} : std::vector<int>{256, 323, 384};
    const std::vector<double> shape = LowPassed(SawAmps(8), 5.0);
    Noise noise{minor ? 0x3A11u : 0x3A12u};
    struct Voice {
        double cycles;
        double startPhase;
        double gain;
    };
    std::vector<Voice> voices;
    for (int tone : tones) {
        for (int detune = -1; detune <= 1; ++detune) {
            const double gain = tone == rootCycles ? 1.0 : 0.8;
            voices.push_back({static_cast<double>(tone + detune), 0.5 + 0.5 * NextNoise(noise), gain});
        }
    }
    std::vector<double> signal(kLeadIn + kLoop);
    for (int n = 0; n < kLeadIn + kLoop; ++n) {
        const double rise = n < kAttack ? 0.5 - 0.5 * Sine(0.25 + 0.5 * n / kAttack) : 1.0;
        double sum = 0.0;
        for (const Voice& v : voices) {
            sum += v.gain * Harmonics(v.startPhase + v.cycles * n / kLoop, shape);
        }
        signal[static_cast<size_t>(n)] = rise * sum;
    }
    return Looped(minor ? "pad minor" : "pad major", signal, kLeadIn, 36);
}

ModSample MakeFlute() {
    constexpr int kCycle = 32;
    constexpr int kVibrato = 64 * kCycle;
    constexpr int kLeadIn = kVibrato;
    const std::vector<double> shape = {1.0, 0.28, 0.12, 0.05};
    const std::vector<double> phase = VibratoPhase(kLeadIn + kVibrato, kCycle, kVibrato, [](int n) {
        const double ramp = std::min(1.0, static_cast<double>(n) / kLeadIn);
        return 0.006 * ramp;
    });
    Noise noise{0xF1u};
    double breathState = 0.0;
    std::vector<double> signal(phase.size());
    for (int n = 0; n < kLeadIn + kVibrato; ++n) {
        const double t = static_cast<double>(std::min(n, kLeadIn));
        const double amp = std::min(1.0, t / 160.0) * (0.85 + 0.15 * (1.0 - Decay(t, 800.0)));
        // Breath only in the lead-in: noise in the loop would repeat audibly.
        breathState = 0.7 * breathState + 0.3 * NextNoise(noise);
        const double breath = n < kLeadIn ? 0.35 * Decay(n, 350.0) * breathState : 0.0;
        signal[static_cast<size_t>(n)] = amp * Harmonics(phase[static_cast<size_t>(n)], shape) + breath;
    }
    return Looped("flute", signal, kLeadIn, 44);
}

ModSample MakeElectricPiano() {
    // Phase modulation with whole-number ratios keeps the tone periodic;
    // the modulation index falls, so the strike is bright and the tail soft.
    constexpr int kCycle = 32;
    constexpr int kLeadIn = 96 * kCycle;
    constexpr int kLoop = 16 * kCycle;
    std::vector<double> signal(kLeadIn + kLoop);
    for (int n = 0; n < kLeadIn + kLoop; ++n) {
        const double t = static_cast<double>(std::min(n, kLeadIn));
        const double index = 0.25 + 1.3 * Decay(t, 420.0);
        const double amp = std::min(1.0, t / 10.0) * (0.12 + 0.88 * Decay(t, 1100.0));
        const double tine = 0.3 * Decay(t, 160.0);
        const double phase = static_cast<double>(n) / kCycle;
        const double body = Sine(phase + index / 6.2831853 * Sine(phase));
        signal[static_cast<size_t>(n)] = amp * (body + tine * Sine(4.0 * phase));
    }
    return Looped("e-piano", signal, kLeadIn, 40);
}
