// "mod1.mod", the intro's music: A minor, 125 beats a minute (speed 6,
// four rows a beat), about two minutes before it starts again.
//
// Channels: 1 drums (kick, snare and hats share it, so the kit has
// combined hits), 2 bass, 3 lead (or pad and sweep where the lead rests),
// 4 broken chords, pad or the lead's echo.
//
// Form: intro, groove, verse (A A'), pre-chorus, chorus (twice), break,
// build, chorus, verse with echo, pre-chorus, chorus, outro.

#include "tools/music/instruments.h"
#include "tools/music/score.h"
#include "tools/music/songs.h"

namespace {

// Sample numbers as cells use them, from 1; AddSamples stores number n at samples[n - 1], so each
// enumerator needs a matching put.
enum Sample {
    kKick = 1,
    kSnare,
    kKickSnare,
    kHat,
    kOpenHat,
    kKickCrash,
    kBass,
    kLead,
    kChip,
    kPadMajor,
    kPadMinor,
    kRiser,
};

// Zero-based channel indices into each pattern row.
enum Channel { kDrums = 0, kBassLine = 1, kMelody = 2, kKeys = 3 };

// Ticks per row, set only in the intro pattern's row 0; no later pattern sets another speed, so it
// holds for the whole song and is set again when the song loops.
constexpr int kSpeed = 6;

// Built on first use and shared by all patterns. Lower-case h is the closed hat at volume 0x12,
// and 1 to 4 are the snare at rising volumes 0x14, 0x1C, 0x26 and 0x30 for rolls and fills.
const DrumKit& Kit() {
    static const DrumKit kit = {
        {'K', kKick, -1},    {'B', kKickSnare, -1}, {'S', kSnare, -1},   {'X', kKickCrash, -1},
        {'H', kHat, -1},     {'h', kHat, 0x12},     {'O', kOpenHat, -1}, {'1', kSnare, 0x14},
        {'2', kSnare, 0x1C}, {'3', kSnare, 0x26},   {'4', kSnare, 0x30},
    };
    return kit;
}

// padRoot is where the pad sample is played: the pad's C-2 sounds a C4 triad, so A-1, three
// semitones lower, sounds an A3 triad. The tones feed the chip arpeggios, which index up to 3, so
// each chord lists four.
struct Chords {
    Chord am = ChordOf("A-1", true, "A-1", {"A-2", "C-3", "E-3", "A-3"});
    Chord f = ChordOf("F-1", false, "F-1", {"F-2", "A-2", "C-3", "F-3"});
    Chord c = ChordOf("C-2", false, "C-2", {"G-2", "C-3", "E-3", "G-3"});
    Chord g = ChordOf("G-1", false, "G-1", {"G-2", "B-2", "D-3", "G-3"});
    // E major brings in G#, a note outside the A minor scale the other chords keep to.
    Chord e = ChordOf("E-1", false, "E-1", {"G#2", "B-2", "E-3", "G#3"});
    // The pre-chorus climbs: pads and bass one register higher.
    Chord dmUp = ChordOf("D-2", true, "D-2", {"F-2", "A-2", "D-3", "F-3"});
    Chord emUp = ChordOf("E-2", true, "E-2", {"G-2", "B-2", "E-3", "G-3"});
    Chord fUp = ChordOf("F-2", false, "F-2", {"F-2", "A-2", "C-3", "F-3"});
    Chord gUp = ChordOf("G-2", false, "G-2", {"G-2", "B-2", "D-3", "G-3"});
};

// Function-local static: the chords are parsed once, on first use, while the patterns are being
// built.
const Chords& Harmony() {
    static const Chords chords;
    return chords;
}

// Four chords each, one per bar.
std::vector<Chord> Verse() { return {Harmony().am, Harmony().f, Harmony().c, Harmony().g}; }
std::vector<Chord> PreChorus() { return {Harmony().dmUp, Harmony().emUp, Harmony().fUp, Harmony().gUp}; }
std::vector<Chord> ChorusOne() { return {Harmony().f, Harmony().g, Harmony().am, Harmony().am}; }
std::vector<Chord> ChorusTwo() { return {Harmony().f, Harmony().g, Harmony().e, Harmony().e}; }

// Drum bars.
constexpr std::string_view kGroove = "K.H. B.H. K.H. B.H.";
// One character a row in groups of four, a beat each: K kick, B kick and snare, X kick with crash,
// H and h hats, O open hat, 1 to 4 snare.
constexpr std::string_view kGrooveSkip = "K.Hh B.H. K.HK B.HO";
constexpr std::string_view kGrooveCrash = "X.H. B.H. K.H. B.H.";
// The last beat B3B4 is a kick-snare, a snare at 0x26, another kick-snare and a snare at 0x30.
constexpr std::string_view kFill = "K.H. B.H. K.2. B3B4";
constexpr std::string_view kDrive = "K.HH B.HH K.HH B.HH";
constexpr std::string_view kDriveCrash = "X.HH B.HH K.HH B.HH";
constexpr std::string_view kDriveSkip = "K.HH B.HH K.HK B.HO";
constexpr std::string_view kPush = "K.O. B.O. K.O. B.O.";
// Leads into the chorus with snare hits only, rising from 0x1C to 0x30 after a kick-snare on the
// first row.
constexpr std::string_view kPushRoll = "B.2. 2.3. 3333 4444";

// Bass bars.
constexpr std::string_view kBounce = "R.O. R.O. R.O. R.O.";
// R is the root and O its octave, each on the first of two rows; this variant puts the fifth on
// the last beat.
constexpr std::string_view kBounceWalk = "R.O. R.O. R.O. 5.O.";
constexpr std::string_view kPump = "R.R. R.R. R.R. R.R.";
// The root once, ringing for the whole bar.
constexpr std::string_view kWhole = "R... .... .... ....";
constexpr std::string_view kRest = ".... .... .... ....";

// Broken chords.
constexpr std::string_view kSixteenths = "0123 2123 0123 2321";
// kSixteenths picks a tone every row and kEighths every other row; digits index Chord::tones from
// the lowest.
constexpr std::string_view kEighths = "0.1. 2.3. 2.1. 2.1.";

// The tunes of the lead.
const std::vector<std::string_view> kVerseA = {
    "A-2 . . . . . E-2 . A-2 . B-2 . C-3 . . .",
    "C-3 . . . . . A-2 . C-3 . D-3 . C-3 . . .",
    "E-3 . . . . . D-3 . C-3 . . . G-2 . . .",
    "B-2 . . . . . . . A-2 . G-2 . ^ . . .",
};
// Shares its first two bars with kVerseA; the last two climb to G-3 and end on B-2 before the cut.
const std::vector<std::string_view> kVerseAnswer = {
    "A-2 . . . . . E-2 . A-2 . B-2 . C-3 . . .",
    "C-3 . . . . . A-2 . C-3 . D-3 . C-3 . . .",
    "G-3 . . . . . E-3 . D-3 . C-3 . D-3 . . .",
    "D-3 . . . . . . . B-2 . . . ^ . . .",
};
const std::vector<std::string_view> kPreChorusTune = {
    "D-3 . . . . . . . C-3 . . . A-2 . . .",
    "B-2 . . . . . . . A-2 . . . G-2 . . .",
    "A-2 . . . . . . . G-2 . . . F-2 . . .",
    "G-2 . . . A-2 . . . B-2 . . . D-3 . . .",
};
// The fourth bar rests until its cut, then A-2 and B-2 on the last two rows lead into the next
// pattern.
const std::vector<std::string_view> kHook = {
    "C-3 . . C-3 . . A-2 . C-3 . D-3 . . . C-3 .",
    "B-2 . . B-2 . . G-2 . B-2 . D-3 . . . E-3 .",
    "E-3 . . . . . . . D-3 . C-3 . B-2 . A-2 .",
    ". . . . . . . . . . . . ^ . A-2 B-2",
};
const std::vector<std::string_view> kHookAnswer = {
    "C-3 . . C-3 . . A-2 . C-3 . D-3 . . . C-3 .",
    "B-2 . . B-2 . . G-2 . B-2 . D-3 . . . E-3 .",
    "E-3 . . . . . . . D-3 . . . B-2 . . .",
    "G#2 . . . . . . . B-2 . . . ^ . . .",
};
// The last bar holds B-2, then slides its volume down (A0y), by 1 a tick for four rows and 2 a
// tick for seven, and cuts it on the final row.
const std::vector<std::string_view> kFarewell = {
    "E-3 . . . . . . . C-3 . . . A-2 . . .",
    "C-3 . . . . . . . A-2 . . . F-2 . . .",
    "G-2 . . . . . . . E-2 . . . G-2 . . .",
    "B-2 . . . ,A01 ,A01 ,A01 ,A01 ,A02 ,A02 ,A02 ,A02 ,A02 ,A02 ,A02 ^",
};

ModPattern Intro() {
    ModPattern p;
    WriteDrumBars(p, kDrums, Kit(),
                  {"..h. ..h. ..h. ..h.", "..H. ..H. ..H. ..Hh", "K.H. ..H. K.H. ..H.", "K.H. K.H. 1122 3344"});
    WriteBassBars(p, kBassLine, kBass, Verse(), {kRest, kRest, kWhole, "R... .... R... O.5."});
    const std::vector<Chord> chords = Verse();
    // One volume per bar, so the arpeggio fades in from 0x0C to 0x24.
    const int rising[] = {0x0C, 0x14, 0x1C, 0x24};
    for (int bar = 0; bar < 4; ++bar) {
        WriteBroken(p, kMelody, bar * kRowsPerBar, kChip, chords[static_cast<size_t>(bar)].tones, kEighths,
                    rising[bar]);
    }
    WritePadBars(p, kKeys, kPadMajor, kPadMinor, chords, 0x24);
    // Row 0 of the drum channel is '.', so the speed effect lands in channel 0.
    SetSpeed(p, 0, kSpeed);
    return p;
}

ModPattern Groove() {
    ModPattern p;
    WriteDrumBars(p, kDrums, Kit(), {kGroove, kGroove, kGrooveSkip, kFill});
    WriteBassBars(p, kBassLine, kBass, Verse(), {kBounce, kBounce, kBounce, kBounceWalk});
    // The pad plays on the melody channel here, leaving kKeys to the sixteenth-note chip arpeggio.
    WritePadBars(p, kMelody, kPadMajor, kPadMinor, Verse(), 0x20);
    WriteBrokenBars(p, kKeys, kChip, Verse(), kSixteenths);
    return p;
}

ModPattern VerseWith(const std::vector<std::string_view>& tune, bool fill, bool echo) {
    ModPattern p;
    // fill puts kFill in the fourth bar; otherwise the skip pattern closes the verse.
    WriteDrumBars(p, kDrums, Kit(), {kGroove, kGroove, fill ? kGrooveSkip : kGroove, fill ? kFill : kGrooveSkip});
    WriteBassBars(p, kBassLine, kBass, Verse(), {kBounce, kBounce, kBounce, kBounceWalk});
    WriteVoiceBars(p, kMelody, kLead, tune);
    if (echo) {
        // With echo, kKeys repeats the lead three rows later at 0x14 instead of playing the
        // arpeggio.
        WriteEcho(p, kMelody, kKeys, 3, 0x14);
    } else {
        WriteBrokenBars(p, kKeys, kChip, Verse(), kSixteenths, 0x16);
    }
    return p;
}

ModPattern PreChorusPattern() {
    ModPattern p;
    WriteDrumBars(p, kDrums, Kit(), {kPush, kPush, kPush, kPushRoll});
    // The last bar ends on the octave.
    WriteBassBars(p, kBassLine, kBass, PreChorus(), {kPump, kPump, kPump, "R.R. R.R. R.R. R.O."});
    WriteVoiceBars(p, kMelody, kLead, kPreChorusTune);
    WritePadBars(p, kKeys, kPadMajor, kPadMinor, PreChorus(), 0x28);
    return p;
}

ModPattern ChorusPattern(bool second) {
    ModPattern p;
    if (second) {
        WriteDrumBars(p, kDrums, Kit(), {kDrive, kDrive, kDriveSkip, kFill});
        // The last bar steps root, octave, fifth, octave, minor seventh, octave over the E chord.
        WriteBassBars(p, kBassLine, kBass, ChorusTwo(), {kBounce, kBounce, kBounce, "R.O. R.O. 5.O. 7.O."});
        WriteVoiceBars(p, kMelody, kLead, kHookAnswer);
        WriteBrokenBars(p, kKeys, kChip, ChorusTwo(), kSixteenths, 0x1C);
    } else {
        // The first chorus opens with the crash.
        WriteDrumBars(p, kDrums, Kit(), {kDriveCrash, kDrive, kDrive, kDriveSkip});
        WriteBassBars(p, kBassLine, kBass, ChorusOne(), {kBounce, kBounce, kBounce, kBounceWalk});
        WriteVoiceBars(p, kMelody, kLead, kHook);
        WriteBrokenBars(p, kKeys, kChip, ChorusOne(), kSixteenths, 0x1C);
    }
    return p;
}

ModPattern Break() {
    ModPattern p;
    WriteDrumBars(p, kDrums, Kit(),
                  {"X.h. ..h. ..h. ..h.", "K.h. ..h. ..h. ..h.", "K.h. ..h. K.h. ..h.", "K.h. ..h. K.h. 1.2."});
    // Whole notes, the last bar with a second root on its third beat.
    WriteBassBars(p, kBassLine, kBass, Verse(), {kWhole, kWhole, kWhole, "R... .... R... ...."});
    WriteBrokenBars(p, kMelody, kChip, Verse(), kEighths, 0x20);
    WritePadBars(p, kKeys, kPadMajor, kPadMinor, Verse(), 0x2C);
    return p;
}

// Drums roll faster and louder while a noise sweeps upward into the chorus.
ModPattern Build() {
    ModPattern p;
    WriteDrumBars(p, kDrums, Kit(),
                  {"K.H. K.H. K.H. K.H.", "K.1. K.1. K.1. K.1.", "K.2. K.2. K.3. K.3.", "3333 3333 4444 SSSS"});
    WriteBassBars(p, kBassLine, kBass, PreChorus(), {kPump, kPump, kPump, kPump});
    // Louder every eighth row, up to about 40 so it does not drown the drums;
    // higher on all other rows.
    PutNote(p, 0, kMelody, kRiser, NoteIndex("C-1"), 0x0C, 0x02);
    for (int row = 1; row < kModRowCount; ++row) {
        // Rows 4, 12 and so on up to 60, eight in all, carry A10, a volume slide up; the rest
        // carry 103, a pitch slide up by 3 a tick.
        WriteVoice(p, kMelody, row, kRiser, row % 8 == 4 ? ",A10" : ",103");
    }
    WritePadBars(p, kKeys, kPadMajor, kPadMinor, PreChorus(), 0x24);
    return p;
}

ModPattern Outro() {
    ModPattern p;
    // Thins out bar by bar, ending on hats alone.
    WriteDrumBars(p, kDrums, Kit(), {kGrooveCrash, kGroove, "K.h. ..h. K.h. ..h.", "..h. ..h. ..h. ...."});
    WriteBassBars(p, kBassLine, kBass, Verse(), {kBounce, kBounce, kWhole, kWhole});
    WriteVoiceBars(p, kMelody, kLead, kFarewell);
    WritePadBars(p, kKeys, kPadMajor, kPadMinor, Verse(), 0x24);
    return p;
}

void AddSamples(ModModule& module) {
    // Numbers are 1-based like the Sample enumerators; the sample is moved into slot number - 1.
    auto put = [&module](int number, ModSample sample) {
        module.samples[static_cast<size_t>(number - 1)] = std::move(sample);
    };
    put(kKick, MakeKick());
    put(kSnare, MakeSnare());
    put(kKickSnare, MakeKickSnare());
    put(kHat, MakeClosedHat());
    put(kOpenHat, MakeOpenHat());
    put(kKickCrash, MakeCrash());
    put(kBass, MakePluckBass());
    put(kLead, MakeLead());
    put(kChip, MakeChipPluck());
    put(kPadMajor, MakeChordPad(false));
    put(kPadMinor, MakeChordPad(true));
    put(kRiser, MakeNoiseRiser());
}

}  // namespace

ModModule ComposeIntroSong() {
    ModModule module;
    module.title = "kv8 aufbruch";
    AddSamples(module);

    // Enumerators index module.patterns, so their order must match the list below.
    enum Part : uint8_t {
        kIntroPart,
        kGroovePart,
        kVersePart,
        kAnswerPart,
        kPreChorusPart,
        kChorusPart,
        kChorusAnswerPart,
        kBreakPart,
        kBuildPart,
        kEchoVersePart,
        kEchoAnswerPart,
        kOutroPart,
    };
    module.patterns = {
        Intro(),
        Groove(),
        VerseWith(kVerseA, false, false),
        VerseWith(kVerseAnswer, true, false),
        PreChorusPattern(),
        ChorusPattern(false),
        ChorusPattern(true),
        Break(),
        Build(),
        VerseWith(kVerseA, false, true),
        VerseWith(kVerseAnswer, true, true),
        Outro(),
    };
    // The play order: a position can name a pattern again, as the chorus pair is named three
    // times.
    module.orders = {
        kIntroPart,        kGroovePart,    kVersePart,  kAnswerPart,       kPreChorusPart,    kChorusPart,
        kChorusAnswerPart, kBreakPart,     kBuildPart,  kChorusPart,       kChorusAnswerPart, kEchoVersePart,
        kEchoAnswerPart,   kPreChorusPart, kChorusPart, kChorusAnswerPart, kOutroPart,
    };
    // The outro is last in the order, so a jump to position 0 in its final row loops the song. It
    // lands in kKeys, whose pads fill only the first row of each bar.
    JumpAfterRow(module.patterns[kOutroPart], kModRowCount - 1, 0);
    return module;
}
