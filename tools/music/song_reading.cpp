// "mod2.mod", the music to read by: F major, about 94 beats a minute
// (speed 8, four rows a beat), a little over two minutes before it starts
// again.
//
// Channels: 1 soft drums (kick, brush, shaker), 2 bass, 3 flute melody
// (or electric piano in the intro and interlude), 4 pad or electric piano.
//
// Form: intro, A (a descending bass under a slow tune), A again with
// moving chords, B (higher, more longing), interlude, A, outro.

#include "tools/music/instruments.h"
#include "tools/music/score.h"
#include "tools/music/songs.h"

namespace {

// Sample numbers from 1, stored by AddSamples at samples[number - 1].
enum Sample {
    kKick = 1,
    kBrush,
    kShaker,
    kBass,
    kFlute,
    kPiano,
    kPadMajor,
    kPadMinor,
};

enum Channel { kDrums = 0, kBassLine = 1, kMelody = 2, kKeys = 3 };

// Eight ticks a row against the intro's six stretch each row by 8/6, which turns 125 beats a
// minute into about 94.
constexpr int kSpeed = 8;

// Lower-case letters are fixed quieter volumes, kick 0x24, brush 0x1A, shaker 0x10; upper-case
// play at the sample's own volume.
const DrumKit& Kit() {
    static const DrumKit kit = {
        {'K', kKick, -1},    {'k', kKick, 0x24}, {'B', kBrush, -1},
        {'b', kBrush, 0x1A}, {'S', kShaker, -1}, {'s', kShaker, 0x10},
    };
    return kit;
}

struct Chords {
    // The bass root may differ from the pad: here the pad plays at F-1 and the bass at F-2.
    Chord f = ChordOf("F-1", false, "F-2", {"F-2", "A-2", "C-3", "F-3"});
    // Slash chords keep the bass on a chord tone other than the root: a C pad over E-2 here, an A
    // minor pad over C-2 and an F pad over A-1 below.
    Chord cOverE = ChordOf("C-2", false, "E-2", {"E-2", "G-2", "C-3", "E-3"});
    Chord dm = ChordOf("D-2", true, "D-2", {"D-2", "F-2", "A-2", "D-3"});
    Chord amOverC = ChordOf("A-1", true, "C-2", {"C-2", "E-2", "A-2", "C-3"});
    // A#1 is written with a sharp, as the notation has no flats.
    Chord bb = ChordOf("A#1", false, "A#1", {"D-2", "F-2", "A#2", "D-3"});
    Chord fOverA = ChordOf("F-1", false, "A-1", {"C-2", "F-2", "A-2", "C-3"});
    Chord c = ChordOf("C-2", false, "C-2", {"E-2", "G-2", "C-3", "E-3"});
    Chord gm = ChordOf("G-1", true, "G-1", {"D-2", "G-2", "A#2", "D-3"});
    Chord am = ChordOf("A-1", true, "A-1", {"C-2", "E-2", "A-2", "C-3"});
};

const Chords& Harmony() {
    static const Chords chords;
    return chords;
}

// The bass walks down by steps under the first half, and back up to C.
std::vector<Chord> WalkDown() {
    // Bass roots F-2, E-2, D-2, C-2: one step down per bar.
    const Chords& h = Harmony();
    return {h.f, h.cOverE, h.dm, h.amOverC};
}
std::vector<Chord> WalkHome() {
    // Bass roots A#1, A-1, A#1, C-2.
    const Chords& h = Harmony();
    return {h.bb, h.fOverA, h.bb, h.c};
}
std::vector<Chord> Longing() {
    const Chords& h = Harmony();
    return {h.dm, h.bb, h.f, h.c};
}
std::vector<Chord> LongingEnd() {
    const Chords& h = Harmony();
    return {h.dm, h.bb, h.gm, h.c};
}
std::vector<Chord> Drift() {
    const Chords& h = Harmony();
    return {h.bb, h.c, h.am, h.dm};
}
std::vector<Chord> DriftHome() {
    const Chords& h = Harmony();
    return {h.gm, h.c, h.f, h.f};
}
std::vector<Chord> Opening() {
    const Chords& h = Harmony();
    // Shared by the intro and the outro.
    return {h.f, h.bb, h.f, h.c};
}

// K kick, B brush, s quiet shaker, k quiet kick; kBrushesTurn ends the bar with a quiet brush and
// shaker.
constexpr std::string_view kBrushes = "K.s. B.s. K.sk B.s.";
constexpr std::string_view kBrushesTurn = "K.s. B.s. K.s. B.bs";
constexpr std::string_view kShakers = "K.ss B.ss K.sk B.ss";
// One hit a beat, for the interlude.
constexpr std::string_view kQuiet = "K... s... k... s...";

constexpr std::string_view kHalves = "R... .... R... ....";
constexpr std::string_view kWhole = "R... .... .... ....";
// kStep adds the fifth on the last beat.
constexpr std::string_view kStep = "R... .... R... ..5.";
constexpr std::string_view kRest = ".... .... .... ....";

constexpr std::string_view kRipple = "0.1. 2.3. 2.1. 2.1.";
// Starts on the highest tone and runs down, where kRipple starts on the lowest.
constexpr std::string_view kRippleDown = "3.2. 1.0. 1.2. 1.2.";

const std::vector<std::string_view> kTuneFirst = {
    "A-2 . . . . . . . G-2 . . . F-2 . . .",
    "E-2 . . . . . . . . . . . G-2 . . .",
    "F-2 . . . . . . . A-2 . . . D-3 . . .",
    "C-3 . . . . . . . . . . . ^ . . .",
};
const std::vector<std::string_view> kTuneFirstHome = {
    "D-3 . . . . . . . C-3 . . . A#2 . . .",
    "A-2 . . . . . . . . . . . F-2 . . .",
    "G-2 . . . . . . . A-2 . . . A#2 . . .",
    "A-2 . . . . . . . G-2 . . . . . . .",
};
const std::vector<std::string_view> kTuneSecond = {
    "A-2 . . . C-3 . . . A-2 . G-2 . F-2 . . .",
    "E-2 . . . G-2 . . . C-3 . . . . . . .",
    "D-3 . . . C-3 . . . A-2 . . . F-2 . . .",
    "E-2 . . . . . . . C-2 . . . E-2 . . .",
};
const std::vector<std::string_view> kTuneSecondHome = {
    "F-2 . . . A#2 . . . D-3 . . . C-3 . A#2 .",
    "C-3 . . . . . . . A-2 . . . F-2 . . .",
    "D-3 . . . C-3 . . . A#2 . . . A-2 . . .",
    "G-2 . . . . . . . . . . . ^ . . .",
};
const std::vector<std::string_view> kTuneHigh = {
    "F-3 . . . . . . . E-3 . . . D-3 . . .",
    "D-3 . . . . . F-3 . . . D-3 . . . . .",
    "C-3 . . . . . . . . . . . A-2 . C-3 .",
    "G-2 . . . . . . . . . . . ^ . . .",
};
const std::vector<std::string_view> kTuneHighEnd = {
    "A-2 . . . D-3 . . . F-3 . . . E-3 . . .",
    "D-3 . . . . . . . F-3 . . . D-3 . . .",
    "A#2 . . . . . . . A-2 . . . G-2 . . .",
    "E-2 . . . . . . . G-2 . . . . . . .",
};
// Holds G-2 and fades it with eleven rows of A01, a volume slide down by 1 a tick, before the cut
// on the final row.
const std::vector<std::string_view> kTuneGoodbye = {
    "A-2 . . . . . . . G-2 . . . F-2 . . .",
    "F-2 . . . . . . . D-3 . . . C-3 . . .",
    "A-2 . . . . . . . . . . . . . . .",
    "G-2 . . . ,A01 ,A01 ,A01 ,A01 ,A01 ,A01 ,A01 ,A01 ,A01 ,A01 ,A01 ^",
};

ModPattern Intro() {
    ModPattern p;
    // Only a shaker pickup in the last bar.
    WriteDrumBars(p, kDrums, Kit(), {kRest, kRest, kRest, "s.s. s.s. s.s. s.ss"});
    WriteBassBars(p, kBassLine, kBass, Opening(), {kRest, kRest, kWhole, kWhole});
    // The piano ripple plays at its own volume on the melody channel before the flute enters.
    WriteBrokenBars(p, kMelody, kPiano, Opening(), kRipple);
    WritePadBars(p, kKeys, kPadMajor, kPadMinor, Opening(), 0x1C);
    // Row 0 of the drum channel is empty, so the speed lands in channel 0.
    SetSpeed(p, 0, kSpeed);
    return p;
}

// The tune over held pads, or (the second time) over rippling piano.
ModPattern Verse(const std::vector<Chord>& chords, const std::vector<std::string_view>& tune, bool ripple, bool turn) {
    ModPattern p;
    WriteDrumBars(p, kDrums, Kit(), {kBrushes, kBrushes, kBrushes, turn ? kBrushesTurn : kBrushes});
    // ripple also changes the bass, giving kStep in the first and third bars.
    WriteBassBars(p, kBassLine, kBass, chords, {ripple ? kStep : kHalves, kHalves, ripple ? kStep : kHalves, kHalves});
    WriteVoiceBars(p, kMelody, kFlute, tune);
    if (ripple) {
        // The piano ripples at 0x1C in place of the held pads.
        WriteBrokenBars(p, kKeys, kPiano, chords, kRipple, 0x1C);
    } else {
        WritePadBars(p, kKeys, kPadMajor, kPadMinor, chords, 0x20);
    }
    return p;
}

ModPattern High(const std::vector<Chord>& chords, const std::vector<std::string_view>& tune) {
    ModPattern p;
    WriteDrumBars(p, kDrums, Kit(), {kShakers, kShakers, kShakers, kBrushesTurn});
    WriteBassBars(p, kBassLine, kBass, chords, {kHalves, kHalves, kStep, kHalves});
    WriteVoiceBars(p, kMelody, kFlute, tune);
    WritePadBars(p, kKeys, kPadMajor, kPadMinor, chords, 0x26);
    return p;
}

// The flute rests; the piano ripples down and up over new chords.
ModPattern Interlude(const std::vector<Chord>& chords, bool last) {
    ModPattern p;
    // last ends the second interlude with extra shaker hits before the tune returns.
    WriteDrumBars(p, kDrums, Kit(), {kQuiet, kQuiet, kQuiet, last ? "K... s... k.s. s.ss" : kQuiet});
    WriteBassBars(p, kBassLine, kBass, chords, {kWhole, kWhole, kWhole, kWhole});
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        // Even bars ripple down, odd bars up.
        WriteBroken(p, kMelody, static_cast<int>(bar) * kRowsPerBar, kPiano, chords[bar].tones,
                    bar % 2 == 0 ? kRippleDown : kRipple);
    }
    WritePadBars(p, kKeys, kPadMajor, kPadMinor, chords, 0x1C);
    return p;
}

ModPattern Outro() {
    ModPattern p;
    // Thins out to a single kick and shakers in the last bar.
    WriteDrumBars(p, kDrums, Kit(), {kBrushes, kQuiet, kQuiet, "K... s... s... s..."});
    WriteBassBars(p, kBassLine, kBass, Opening(), {kHalves, kHalves, kWhole, kWhole});
    WriteVoiceBars(p, kMelody, kFlute, kTuneGoodbye);
    WritePadBars(p, kKeys, kPadMajor, kPadMinor, Opening(), 0x20);
    return p;
}

void AddSamples(ModModule& module) {
    auto put = [&module](int number, ModSample sample) {
        // Numbers are 1-based like the Sample enumerators; the sample is moved into slot number -
        // 1.
        module.samples[static_cast<size_t>(number - 1)] = std::move(sample);
    };
    put(kKick, MakeSoftKick());
    put(kBrush, MakeBrush());
    put(kShaker, MakeShaker());
    put(kBass, MakeRoundBass());
    put(kFlute, MakeFlute());
    put(kPiano, MakeElectricPiano());
    put(kPadMajor, MakeChordPad(false));
    put(kPadMinor, MakeChordPad(true));
}

}  // namespace

ModModule ComposeReadingSong() {
    ModModule module;
    module.title = "kv8 lesezeit";
    AddSamples(module);

    // Enumerators index module.patterns, so their order must match the list below.
    enum Part : uint8_t {
        kIntroPart,
        kFirst,
        kFirstHome,
        kSecond,
        kSecondHome,
        kHigh,
        kHighEnd,
        kDrift,
        kDriftHome,
        kOutroPart,
    };
    module.patterns = {
        Intro(),
        Verse(WalkDown(), kTuneFirst, false, false),
        Verse(WalkHome(), kTuneFirstHome, false, true),
        Verse(WalkDown(), kTuneSecond, true, false),
        Verse(WalkHome(), kTuneSecondHome, true, true),
        High(Longing(), kTuneHigh),
        High(LongingEnd(), kTuneHighEnd),
        Interlude(Drift(), false),
        Interlude(DriftHome(), true),
        Outro(),
    };
    // After B and the interlude the first A returns, with pads, before the outro.
    module.orders = {
        kIntroPart, kFirst, kFirstHome, kSecond, kSecondHome, kHigh,
        kHighEnd,   kDrift, kDriftHome, kFirst,  kFirstHome,  kOutroPart,
    };
    // The outro is last in the order; a jump to position 0 in its final row loops the song,
    // landing in kKeys, whose pads fill only the first row of each bar.
    JumpAfterRow(module.patterns[kOutroPart], kModRowCount - 1, 0);
    return module;
}
