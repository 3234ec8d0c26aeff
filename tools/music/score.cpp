/*
 * Turns the text notation of score.h into cells of a ModPattern. Voice lines are split into
 * space-separated tokens and parsed into notes, cuts and effects, while drum, broken-chord and
 * bass lines are read one character a row. The Bars writers lay one bar per 16 rows starting at
 * row 0. Every check ends in ScoreFail, which aborts the generator, so no module comes out of a
 * score that did not parse. PutNote rewrites a cell's effect, so SetSpeed, JumpAfterRow and
 * BreakAfterRow, which look for a cell with no effect, must run after the voices of that row are
 * written.
 */
#include "tools/music/score.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Standard module effect numbers: B jumps to an order position, C sets the channel volume
// (0x00..0x40), D breaks to the next position, F with a small parameter sets the ticks per row.
constexpr int kEffectJump = 0x0B;
constexpr int kEffectVolume = 0x0C;
constexpr int kEffectBreak = 0x0D;
constexpr int kEffectSpeed = 0x0F;

// A mistake in a composition is a mistake in the generator: stop it loudly
// rather than write a module that plays something else.
[[noreturn]] void ScoreFail(const std::string& what) {
    std::fprintf(stderr, "kv8gen: score error: %s\n", what.c_str());
    std::abort();
}

// Every cell access goes through here, so a row or channel outside the pattern aborts instead of
// indexing past the storage.
ModCell& CellAt(ModPattern& pattern, int row, int channel) {
    if (row < 0 || row >= kModRowCount || channel < 0 || channel >= kModChannelCount) {
        ScoreFail("row " + std::to_string(row) + " channel " + std::to_string(channel) + " outside the pattern");
    }
    return pattern.rows[static_cast<size_t>(row)][static_cast<size_t>(channel)];
}

// Only digits and upper-case A to F are accepted: "C20" works, "c20" aborts.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    ScoreFail(std::string("not a hex digit: ") + c);
}

// Runs of spaces collapse, and leading or trailing spaces give no token, so "  A-2   . " yields
// two tokens. The views point into text, which must outlive them.
std::vector<std::string_view> SplitTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        size_t end = at;
        while (end < text.size() && text[end] != ' ') ++end;
        if (end > at) tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

void PutEffect(ModCell& cell, int effect, int parameter) {
    cell.effect = static_cast<uint8_t>(effect);
    cell.parameter = static_cast<uint8_t>(parameter);
}

void PutCut(ModPattern& pattern, int row, int channel) { PutEffect(CellAt(pattern, row, channel), kEffectVolume, 0); }

void PutToken(ModPattern& pattern, int row, int channel, int sample, std::string_view token) {
    if (token == ".") return;
    if (token == "^") {
        PutCut(pattern, row, channel);
        return;
    }
    // Splits at the first comma: "A-2,C20" gives note A-2 and effect C with parameter 2*16+0 = 32;
    // ",A02" has an empty note part, so only the effect is set; without a comma find returns npos
    // and the whole token is the note.
    const size_t comma = token.find(',');
    const std::string_view note = token.substr(0, comma);
    // PutNote writes effect 0; the effect after the comma then replaces it.
    if (!note.empty()) PutNote(pattern, row, channel, sample, NoteIndex(note));
    if (comma != std::string_view::npos) {
        const std::string_view effect = token.substr(comma + 1);
        if (effect.size() != 3) ScoreFail("bad effect in token " + std::string(token));
        PutEffect(CellAt(pattern, row, channel), HexDigit(effect[0]), HexDigit(effect[1]) * 16 + HexDigit(effect[2]));
    }
}

// A cell counts as empty only when sample, period, effect and parameter are all zero.
bool IsEmpty(const ModCell& cell) {
    return cell.sample == 0 && cell.period == 0 && cell.effect == 0 && cell.parameter == 0;
}

// The sequencer stops reading a row after a jump or break, so one goes
// into the last channel that has something to say in that row.
void EndPattern(ModPattern& pattern, int row, int effect, int parameter) {
    for (int channel = kModChannelCount - 1; channel >= 0; --channel) {
        ModCell& cell = CellAt(pattern, row, channel);
        // Only effect and parameter are checked, so a cell holding a note still takes the jump or
        // break.
        if (cell.effect == 0 && cell.parameter == 0) {
            PutEffect(cell, effect, parameter);
            return;
        }
        if (!IsEmpty(cell)) break;
    }
    ScoreFail("no free channel to end the pattern in row " + std::to_string(row));
}

// Semitones above the root, or below it for L: with root A-1 (index 9), O gives 21, which is A-2,
// and 5 gives 16, which is E-2.
int BassInterval(char symbol) {
    switch (symbol) {
        case 'R': return 0;
        case 'O': return 12;
        case '3': return 3;
        case 'M': return 4;
        case '4': return 5;
        case '5': return 7;
        case '6': return 9;
        case '7': return 10;
        case 'L': return -12;
        default: ScoreFail(std::string("bad bass symbol ") + symbol);
    }
}

// Shapes and drum bars have one character a row; spaces only group them.
void CheckBarLength(std::string_view bar) {
    size_t rows = 0;
    // "K.H. B.H. K.H. B.H." has 19 characters but 16 that are not spaces, so it passes.
    for (char symbol : bar) rows += symbol != ' ' ? 1 : 0;
    if (rows != kRowsPerBar) ScoreFail("bar of the wrong length: " + std::string(bar));
}

}  // namespace

// The index is (octave - 1) * 12 plus the position in kNames: "G#2" gives 12 + 8 = 20, "C-2" gives
// 12. Only three-character names with octave 1 to 3 get this far.
int NoteIndex(std::string_view name) {
    static constexpr std::string_view kNames[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                                    "F#", "G-", "G#", "A-", "A#", "B-"};
    if (name.size() == 3 && name[2] >= '1' && name[2] <= '3') {
        for (int k = 0; k < 12; ++k) {
            if (name.substr(0, 2) == kNames[k]) return (name[2] - '1') * 12 + k;
        }
    }
    ScoreFail("bad note " + std::string(name));
}

void PutNote(ModPattern& pattern, int row, int channel, int sample, int note, int effect, int parameter) {
    // A period of 0 is treated as a note outside the range and stops the generator.
    const uint16_t period = NotePeriod(note);
    if (period == 0) ScoreFail("note outside C-1..B-3 in row " + std::to_string(row));
    ModCell& cell = CellAt(pattern, row, channel);
    cell.sample = static_cast<uint8_t>(sample);
    cell.period = period;
    // Setting the effect here, even to 0, clears whatever effect an earlier call left in the cell.
    PutEffect(cell, effect, parameter);
}

// One token a row with no bar check; a line that runs past the last row aborts in CellAt.
void WriteVoice(ModPattern& pattern, int channel, int firstRow, int sample, std::string_view tokens) {
    int row = firstRow;
    for (std::string_view token : SplitTokens(tokens)) {
        PutToken(pattern, row, channel, sample, token);
        ++row;
    }
}

void WriteVoiceBars(ModPattern& pattern, int channel, int sample, const std::vector<std::string_view>& bars) {
    int row = 0;
    for (std::string_view bar : bars) {
        // Counted in tokens, not characters, because note tokens are three characters wide.
        if (SplitTokens(bar).size() != kRowsPerBar) ScoreFail("bar of the wrong length: " + std::string(bar));
        WriteVoice(pattern, channel, row, sample, bar);
        row += kRowsPerBar;
    }
}

void WriteDrumBars(ModPattern& pattern, int channel, const DrumKit& kit, const std::vector<std::string_view>& bars) {
    int row = 0;
    for (std::string_view bar : bars) {
        CheckBarLength(bar);
        WriteDrums(pattern, channel, row, kit, bar);
        row += kRowsPerBar;
    }
}

void WriteDrums(ModPattern& pattern, int channel, int firstRow, const DrumKit& kit, std::string_view hits) {
    // Drums are played at C-2, index 12.
    const int c2 = NoteIndex("C-2");
    int row = firstRow;
    for (char symbol : hits) {
        if (symbol == ' ') continue;
        if (symbol != '.') {
            const DrumHit* hit = nullptr;
            // No break: if the kit repeats a symbol, the last entry wins.
            for (const DrumHit& h : kit) {
                if (h.symbol == symbol) hit = &h;
            }
            if (hit == nullptr) ScoreFail(std::string("no drum for ") + symbol);
            // A negative volume leaves the cell without an effect so the sample plays at its own
            // volume; otherwise a C effect sets it.
            if (hit->volume < 0) {
                PutNote(pattern, row, channel, hit->sample, c2);
            } else {
                PutNote(pattern, row, channel, hit->sample, c2, kEffectVolume, hit->volume);
            }
        }
        ++row;
    }
}

void WriteBroken(ModPattern& pattern, int channel, int firstRow, int sample, const std::vector<int>& tones,
                 std::string_view shape, int volume) {
    int row = firstRow;
    for (char symbol : shape) {
        if (symbol == ' ') continue;
        if (symbol == '^') {
            PutCut(pattern, row, channel);
        } else if (symbol != '.') {
            // Digits pick tones; with four tones only 0 to 3 pass, and characters below '0' wrap
            // to a huge size_t and abort too.
            const size_t index = static_cast<size_t>(symbol - '0');
            if (index >= tones.size()) ScoreFail(std::string("no chord tone ") + symbol);
            if (volume < 0) {
                PutNote(pattern, row, channel, sample, tones[index]);
            } else {
                PutNote(pattern, row, channel, sample, tones[index], kEffectVolume, volume);
            }
        }
        ++row;
    }
}

void WriteBass(ModPattern& pattern, int channel, int firstRow, int sample, int root, std::string_view shape) {
    int row = firstRow;
    for (char symbol : shape) {
        if (symbol == ' ') continue;
        if (symbol == '^') {
            PutCut(pattern, row, channel);
        } else if (symbol != '.') {
            // Example: root E-1 (index 4) with '5' plays 4 + 7 = 11, which is B-1.
            PutNote(pattern, row, channel, sample, root + BassInterval(symbol));
        }
        ++row;
    }
}

void WriteEcho(ModPattern& pattern, int fromChannel, int toChannel, int delay, int volume) {
    // Rows run from the bottom up and each source cell is copied before its echo is written, so
    // even with the same channel an echo is never echoed again. Notes in the last delay rows have
    // no room and are dropped; with delay 3 a note in row 0 sounds again in row 3.
    for (int row = kModRowCount - 1 - delay; row >= 0; --row) {
        const ModCell source = CellAt(pattern, row, fromChannel);
        ModCell& echo = CellAt(pattern, row + delay, toChannel);
        // Only notes and cuts (volume 0) are copied; the source effect becomes a C effect at the
        // echo volume, and destination cells with nothing to copy keep what they had.
        if (source.period != 0) {
            echo = ModCell{source.sample, source.period, kEffectVolume, static_cast<uint8_t>(volume)};
        } else if (source.effect == kEffectVolume && source.parameter == 0) {
            echo = ModCell{0, 0, kEffectVolume, 0};
        }
    }
}

void SetSpeed(ModPattern& pattern, int row, int ticksPerRow) {
    // Scans from channel 0 and takes the first cell with no effect.
    for (int channel = 0; channel < kModChannelCount; ++channel) {
        ModCell& cell = CellAt(pattern, row, channel);
        if (cell.effect == 0 && cell.parameter == 0) {
            PutEffect(cell, kEffectSpeed, ticksPerRow);
            return;
        }
    }
    ScoreFail("no free channel for the speed in row " + std::to_string(row));
}

void JumpAfterRow(ModPattern& pattern, int row, int position) { EndPattern(pattern, row, kEffectJump, position); }

// D with parameter 0 starts the next position at its first row.
void BreakAfterRow(ModPattern& pattern, int row) { EndPattern(pattern, row, kEffectBreak, 0); }

Chord ChordOf(std::string_view padRoot, bool minor, std::string_view bassRoot,
              const std::vector<std::string_view>& tones) {
    // Every name is parsed here, so a bad note aborts as soon as the chord is built.
    Chord chord{NoteIndex(padRoot), minor, NoteIndex(bassRoot), {}};
    for (std::string_view tone : tones) chord.tones.push_back(NoteIndex(tone));
    return chord;
}

void WritePadBars(ModPattern& pattern, int channel, int majorSample, int minorSample, const std::vector<Chord>& chords,
                  int volume) {
    int row = 0;
    for (const Chord& chord : chords) {
        // One pad note at the first row of each bar, with the sample picked by chord.minor; the
        // rows between stay free.
        PutNote(pattern, row, channel, chord.minor ? minorSample : majorSample, chord.padRoot, kEffectVolume, volume);
        row += kRowsPerBar;
    }
}

void WriteBrokenBars(ModPattern& pattern, int channel, int sample, const std::vector<Chord>& chords,
                     std::string_view shape, int volume) {
    // One shape serves every bar, so it is checked once.
    CheckBarLength(shape);
    int row = 0;
    for (const Chord& chord : chords) {
        WriteBroken(pattern, channel, row, sample, chord.tones, shape, volume);
        row += kRowsPerBar;
    }
}

void WriteBassBars(ModPattern& pattern, int channel, int sample, const std::vector<Chord>& chords,
                   const std::vector<std::string_view>& shapes) {
    // Each chord needs its own shape; a count mismatch aborts before anything is written.
    if (shapes.size() != chords.size()) ScoreFail("one bass shape per chord");
    int row = 0;
    for (size_t i = 0; i < chords.size(); ++i) {
        CheckBarLength(shapes[i]);
        WriteBass(pattern, channel, row, sample, chords[i].bassRoot, shapes[i]);
        row += kRowsPerBar;
    }
}
