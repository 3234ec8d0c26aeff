/*
 * Builds a module file from a RawMod in three parts. First comes a zeroed header holding the
 * sample records, the order table and, for 31 samples, the signature. Then each pattern's 1024
 * bytes follow exactly as given, and last each sample's 2 * words bytes; PutCell packs cells
 * beforehand.
 */
#include "tests/music/raw_mod.h"

#include <algorithm>

namespace {

// Header words are big-endian.
void PutWord(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value >> 8);
    out[at + 1] = static_cast<uint8_t>(value);
}

}  // namespace

int8_t RawSampleByte(int number, size_t offset) { return static_cast<int8_t>((number * 37 + offset * 3) & 0x7F); }

void PutCell(RawPattern& pattern, int row, int channel, const RawCell& cell) {
    // Each row holds 4 channels of 4 bytes, so row 2, channel 1 starts at 36.
    uint8_t* bytes = pattern.data() + row * 16 + channel * 4;
    // Byte 0 carries bit 4 of the sample number and the period's top four bits; byte 2 carries the
    // sample's low four bits and the effect.
    bytes[0] = static_cast<uint8_t>((cell.sample & 0x10) | ((cell.period >> 8) & 0x0F));
    bytes[1] = static_cast<uint8_t>(cell.period);
    bytes[2] = static_cast<uint8_t>(((cell.sample & 0x0F) << 4) | (cell.effect & 0x0F));
    bytes[3] = cell.parameter;
}

std::vector<uint8_t> EncodeRawMod(const RawMod& mod) {
    const bool thirtyOne = mod.sampleCount == 31;
    // The header is 20 + 30 * samples bytes, then two bytes: orders start at 952 for 31 samples
    // and 472 for 15. Patterns come after the 128 orders, at 600, or after the signature, at 1084.
    const size_t orderOffset = thirtyOne ? 952 : 472;
    const size_t patternOffset = thirtyOne ? 1084 : 600;
    std::vector<uint8_t> out(patternOffset, 0);
    for (size_t k = 0; k < mod.samples.size(); ++k) {
        const RawSample& sample = mod.samples[k];
        const size_t at = 20 + 30 * k;
        PutWord(out, at + 22, sample.words);
        out[at + 25] = sample.volume;
        PutWord(out, at + 26, sample.repeatStart);
        PutWord(out, at + 28, sample.repeatLength);
    }
    out[orderOffset - 2] = 1;  // song length: never consulted
    std::copy(mod.orders.begin(), mod.orders.end(), out.begin() + static_cast<long>(orderOffset));
    if (thirtyOne) std::copy_n(mod.signature.begin(), std::min<size_t>(4, mod.signature.size()), out.begin() + 1080);
    for (const RawPattern& pattern : mod.patterns) out.insert(out.end(), pattern.begin(), pattern.end());
    for (size_t k = 0; k < mod.samples.size(); ++k) {
        const RawSample& sample = mod.samples[k];
        for (size_t i = 0; i < 2u * sample.words; ++i) {
            int8_t byte = sample.data.empty()      ? RawSampleByte(static_cast<int>(k + 1), i)
                          : i < sample.data.size() ? sample.data[i]
                                                   : 0;
            out.push_back(static_cast<uint8_t>(byte));
        }
    }
    return out;
}
