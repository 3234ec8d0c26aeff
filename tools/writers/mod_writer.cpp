/*
 * Checks a ModModule against the limits of the four-channel "M.K." layout, then writes it into one
 * zero-filled buffer at fixed offsets: the title, 31 sample headers, song length, restart byte,
 * order table and signature, followed by every pattern's cells and then all sample data. EncodeMod
 * runs FindModProblem first, and the writing steps rely on the sizes that check guarantees. All
 * 16-bit fields are big-endian.
 */
#include "tools/writers/mod_writer.h"

#include <algorithm>

namespace {

// The usual Amiga periods, finetune 0.
constexpr std::array<uint16_t, kModNoteCount> kNotePeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // C-1 .. B-1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // C-2 .. B-2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // C-3 .. B-3
};

// Checked as a byte count; the header stores the length halved, so 65534 bytes becomes 32767
// words.
constexpr size_t kMaxSampleBytes = 65534;  // players keep positions in 16 bits
constexpr uint8_t kRestartByte = 127;      // what trackers of the time wrote there

bool HasLoop(const ModSample& sample) { return sample.loopLength >= 4; }

// High byte first; any bits above the low 16 are dropped.
void PutWord(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value >> 8);
    out[at + 1] = static_cast<uint8_t>(value);
}

// Copies at most width characters and writes no terminator; the rest of the field keeps the zeros
// the buffer was created with.
void PutText(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t width) {
    std::copy_n(text.begin(), std::min(text.size(), width), out.begin() + at);
}

// Returns the first rule this sample breaks, prefixed with its 1-based slot number. An empty slot
// passes the length checks, but it still fails if it carries a loop.
std::string FindSampleProblem(const ModSample& sample, int number) {
    const std::string which = "sample " + std::to_string(number) + ": ";
    const size_t size = sample.data.size();
    if (size % 2 != 0) return which + "odd length";
    if (size > kMaxSampleBytes) return which + "longer than 64 KiB";
    // Players treat one or two words as an empty sample; say so rather
    // than let a note fall silent without warning.
    if (size > 0 && size <= 4) return which + "too short to be heard";
    if (sample.volume > 64) return which + "volume above 64";
    // Both loop fields must be even even when the sample has no loop, because the header stores
    // them in words.
    if (sample.loopStart % 2 != 0 || sample.loopLength % 2 != 0) return which + "odd loop";
    if (HasLoop(sample) && sample.loopStart + sample.loopLength > size) {
        return which + "loop beyond the data";
    }
    return {};
}

std::string FindPatternProblem(const ModPattern& pattern, size_t number) {
    for (const auto& row : pattern.rows) {
        for (const ModCell& cell : row) {
            // PutCell packs the sample into 5 bits, the period into 12 and the effect into 4, so
            // larger values would spill into neighbouring fields.
            if (cell.sample > kModSampleCount || cell.period > 0x0FFF || cell.effect > 0x0F) {
                return "pattern " + std::to_string(number) + ": cell out of range";
            }
        }
    }
    return {};
}

std::string FindSongProblem(const ModModule& module) {
    if (module.orders.empty() || module.orders.size() > kModOrderCount) {
        return "song length must be 1..128";
    }
    // The check above makes orders non-empty, so dereferencing max_element is valid. For example,
    // orders {0, 2, 1} give highest 2, so exactly three patterns are needed.
    const uint8_t highest = *std::max_element(module.orders.begin(), module.orders.end());
    // Loaders count the patterns from the order table, so a pattern that no
    // position names would shift the sample data for them.
    if (module.patterns.size() != size_t{highest} + 1) {
        return "pattern count must be the highest order entry plus one";
    }
    // The pattern count can reach 256 here, since an order entry is a byte, so this cap is checked
    // on its own.
    if (module.patterns.size() > kModMaxPatterns) return "more than 64 patterns";
    return {};
}

void PutSampleHeader(std::vector<uint8_t>& out, size_t at, const ModSample& sample) {
    PutText(out, at, sample.name, 22);
    // The length is stored in words: an 8000-byte sample is written as 4000.
    PutWord(out, at + 22, static_cast<uint32_t>(sample.data.size() / 2));
    out[at + 24] = 0;  // finetune
    out[at + 25] = sample.volume;
    if (HasLoop(sample)) {
        PutWord(out, at + 26, sample.loopStart / 2);
        PutWord(out, at + 28, sample.loopLength / 2);
    } else {
        PutWord(out, at + 26, 0);
        // Start 0 and length one word.
        PutWord(out, at + 28, 1);  // the customary "no loop"
    }
}

void PutCell(std::vector<uint8_t>& out, size_t at, const ModCell& cell) {
    // Example: sample 17, period 428 (0x1AC), effect 0xC and parameter 0x40 pack to 0x11 0xAC 0x1C
    // 0x40. Bit 4 of the sample sits beside the top four period bits, and its low nibble sits
    // above the effect.
    out[at] = static_cast<uint8_t>((cell.sample & 0x10) | (cell.period >> 8));
    out[at + 1] = static_cast<uint8_t>(cell.period);
    out[at + 2] = static_cast<uint8_t>(((cell.sample & 0x0F) << 4) | cell.effect);
    out[at + 3] = cell.parameter;
}

}  // namespace

uint16_t NotePeriod(int note) {
    // Out of range gives 0, which a cell reads as no note. NotePeriod(12), C-2, gives 428.
    if (note < 0 || note >= kModNoteCount) return 0;
    return kNotePeriods[static_cast<size_t>(note)];
}

std::string FindModProblem(const ModModule& module) {
    // The song is checked before the patterns are walked, so the pattern count is known to be at
    // most 64 by then.
    for (int k = 0; k < kModSampleCount; ++k) {
        std::string problem = FindSampleProblem(module.samples[static_cast<size_t>(k)], k + 1);
        if (!problem.empty()) return problem;
    }
    std::string problem = FindSongProblem(module);
    if (!problem.empty()) return problem;
    for (size_t p = 0; p < module.patterns.size(); ++p) {
        problem = FindPatternProblem(module.patterns[p], p);
        if (!problem.empty()) return problem;
    }
    return {};
}

std::vector<uint8_t> EncodeMod(const ModModule& module) {
    // Validation guarantees that the orders fit the 128-byte table and that each cell fits its bit
    // fields.
    if (!FindModProblem(module).empty()) return {};

    size_t sampleBytes = 0;
    for (const ModSample& sample : module.samples) sampleBytes += sample.data.size();
    const size_t patternBytes = module.patterns.size() * kModPatternSize;
    // 1084 header bytes, plus 1024 per pattern (64 rows × 4 channels × 4 bytes), plus every
    // sample's bytes. The zero fill leaves unused order entries and text padding at zero.
    std::vector<uint8_t> out(kModPatternOffset + patternBytes + sampleBytes, 0);

    PutText(out, kModTitleOffset, module.title, 20);
    for (size_t k = 0; k < module.samples.size(); ++k) {
        PutSampleHeader(out, kModSampleHeaderOffset + k * kModSampleHeaderSize, module.samples[k]);
    }
    out[kModSongLengthOffset] = static_cast<uint8_t>(module.orders.size());
    out[kModRestartOffset] = kRestartByte;
    std::copy(module.orders.begin(), module.orders.end(), out.begin() + kModOrderOffset);
    PutText(out, kModSignatureOffset, "M.K.", 4);

    // Cells are written in pattern order, row by row, four channels per row.
    size_t at = kModPatternOffset;
    for (const ModPattern& pattern : module.patterns) {
        for (const auto& row : pattern.rows) {
            for (const ModCell& cell : row) {
                PutCell(out, at, cell);
                at += 4;
            }
        }
    }
    // Sample data is written back to back in slot order, each signed byte stored as its raw bits;
    // empty slots add nothing.
    for (const ModSample& sample : module.samples) {
        std::transform(sample.data.begin(), sample.data.end(), out.begin() + at,
                       [](int8_t v) { return static_cast<uint8_t>(v); });
        at += sample.data.size();
    }
    return out;
}
