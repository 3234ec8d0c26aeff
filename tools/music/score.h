#pragma once
// Writing patterns the way a tracker musician reads them: one token per
// row, bars of 16 rows (four rows a beat).
//
// Tokens of a voice line, separated by spaces:
//   .        nothing in this row (a note sounding goes on)
//   ^        cut the note (volume 0)
//   A-2 G#1  a note of the line's sample
//   A-2,C20  a note with an effect: three hex digits, effect and parameter
//   ,A02     an effect alone
// Drum lines have one character a row, looked up in a DrumKit; '.' or a
// space is nothing.

#include <string_view>
#include <vector>

#include "tools/writers/mod_writer.h"

constexpr int kRowsPerBar = 16;

// "C-1" .. "B-3" as 0 .. 35; stops the generator on anything else.
int NoteIndex(std::string_view name);

// A note of the pattern, with an optional effect.
void PutNote(ModPattern& pattern, int row, int channel, int sample, int note, int effect = 0, int parameter = 0);

// A line of tokens from firstRow on.
void WriteVoice(ModPattern& pattern, int channel, int firstRow, int sample, std::string_view tokens);
// Whole bars from the first row on, each exactly 16 tokens.
void WriteVoiceBars(ModPattern& pattern, int channel, int sample, const std::vector<std::string_view>& bars);

struct DrumHit {
    char symbol;
    int sample;
    int volume;  // -1: the sample's own
};
using DrumKit = std::vector<DrumHit>;

// One character a row (spaces between groups are ignored), drums at C-2.
void WriteDrums(ModPattern& pattern, int channel, int firstRow, const DrumKit& kit, std::string_view hits);
// Whole bars from the first row on, each exactly 16 hits.
void WriteDrumBars(ModPattern& pattern, int channel, const DrumKit& kit, const std::vector<std::string_view>& bars);

// A chord broken over rows: each digit of `shape` picks a tone of `tones`
// (lowest first), '.' is a rest, '^' a cut.
void WriteBroken(ModPattern& pattern, int channel, int firstRow, int sample, const std::vector<int>& tones,
                 std::string_view shape, int volume = -1);

// A bass line over a root: R root, O octave up, 3 minor and M major third,
// 4 fourth, 5 fifth, 6 sixth, 7 minor seventh, L octave down; '.' rest, '^' cut.
void WriteBass(ModPattern& pattern, int channel, int firstRow, int sample, int root, std::string_view shape);

// Copies a channel's notes and cuts `delay` rows later into another
// channel at a lower volume: a tape echo.
void WriteEcho(ModPattern& pattern, int fromChannel, int toChannel, int delay, int volume);

// A chord as the voices of a bar use it: where the pad sample is played,
// the bass root, and the tones a broken chord picks from (lowest first).
struct Chord {
    int padRoot = 0;
    bool minor = false;
    int bassRoot = 0;
    std::vector<int> tones;
};
Chord ChordOf(std::string_view padRoot, bool minor, std::string_view bassRoot,
              const std::vector<std::string_view>& tones);

// One bar per chord, from the first row on.
void WritePadBars(ModPattern& pattern, int channel, int majorSample, int minorSample, const std::vector<Chord>& chords,
                  int volume);
void WriteBrokenBars(ModPattern& pattern, int channel, int sample, const std::vector<Chord>& chords,
                     std::string_view shape, int volume = -1);
void WriteBassBars(ModPattern& pattern, int channel, int sample, const std::vector<Chord>& chords,
                   const std::vector<std::string_view>& shapes);

// Puts an effect into the first channel of the row whose cell has none.
void SetSpeed(ModPattern& pattern, int row, int ticksPerRow);
// Ends the pattern at `row` with a jump to `position` (B) ...
void JumpAfterRow(ModPattern& pattern, int row, int position);
// ... or with a break to the next position (D).
void BreakAfterRow(ModPattern& pattern, int row);
