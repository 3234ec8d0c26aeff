/*
 * Parses a four-channel M.K. module from its bytes, decodes single pattern cells, and follows the
 * song's positions to count ticks. ReadModFile fills ModFile with the header fields, the order
 * table, and each sample's header and data offset. CellOf and WalkSong then read patterns straight
 * out of file.bytes, so they rely on a file that ReadModFile accepted.
 */
#include "tests/tools_music/mod_file.h"

#include <algorithm>

namespace {

// Big-endian 16-bit value: the bytes 0x01, 0xAC give 428.
int Word(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] * 256 + bytes[at + 1]; }

}  // namespace

ModFile ReadModFile(const std::vector<uint8_t>& bytes) {
    ModFile file;
    file.bytes = bytes;
    // 1084 is the 20-byte title, 31 sample headers of 30 bytes, the song length, the restart byte,
    // 128 orders and the four-byte signature.
    if (bytes.size() < 1084) {
        file.error = "shorter than the header";
        return file;
    }
    if (bytes[1080] != 'M' || bytes[1081] != '.' || bytes[1082] != 'K' || bytes[1083] != '.') {
        file.error = "no M.K. signature";
        return file;
    }
    file.songLength = bytes[950];
    // The pattern count comes from the highest entry among all 128 orders, not only the first
    // songLength, so orders {1, 0, 0, ...} give 2 patterns.
    for (size_t i = 0; i < 128; ++i) {
        file.orders[i] = bytes[952 + i];
        file.patternCount = std::max(file.patternCount, file.orders[i] + 1);
    }
    // Each pattern is 64 rows of 4 channels of 4 bytes; sample data starts after the last pattern,
    // in sample order.
    size_t at = 1084 + 1024 * static_cast<size_t>(file.patternCount);
    for (size_t k = 0; k < 31; ++k) {
        const size_t header = 20 + 30 * k;
        ModFileSample& sample = file.samples[k];
        for (size_t i = 0; i < 22 && bytes[header + i] != 0; ++i) sample.name += static_cast<char>(bytes[header + i]);
        sample.lengthBytes = 2 * Word(bytes, header + 22);
        sample.finetune = bytes[header + 24];
        sample.volume = bytes[header + 25];
        sample.repeatStartBytes = 2 * Word(bytes, header + 26);
        sample.repeatLengthBytes = 2 * Word(bytes, header + 28);
        sample.dataOffset = at;
        at += static_cast<size_t>(sample.lengthBytes);
    }
    file.expectedSize = at;
    // The fields stay filled even with this error, and a file longer than expectedSize is not an
    // error.
    if (bytes.size() < at) file.error = "sample data cut short";
    return file;
}

ModCell CellOf(const ModFile& file, int pattern, int row, int channel) {
    const size_t at =
        1084 + 1024 * static_cast<size_t>(pattern) + 16 * static_cast<size_t>(row) + 4 * static_cast<size_t>(channel);
    const uint8_t* b = &file.bytes[at];
    ModCell cell;
    // Bit 4 of the first byte and the high nibble of the third form the sample number, so 0x11
    // 0xAC 0x1F 0x03 is sample 17, period 428, effect F, parameter 3.
    cell.period = static_cast<uint16_t>((b[0] & 0x0F) * 256 + b[1]);
    cell.sample = static_cast<uint8_t>((b[0] & 0x10) | (b[2] >> 4));
    cell.effect = b[2] & 0x0F;
    cell.parameter = b[3];
    return cell;
}

SongWalk WalkSong(const ModFile& file) {
    SongWalk walk;
    int position = 0;
    // Starts at speed 6; songLength is never consulted, and only a jump to position 0 ends the
    // walk.
    int speed = 6;
    // A song that never comes back would play 128 positions many times over.
    for (int played = 0; played < 1024; ++played) {
        if (position >= 128) {
            walk.error = "playback ran past the order table";
            return walk;
        }
        walk.positions.push_back(position);
        const int pattern = file.orders[static_cast<size_t>(position)];
        int next = position + 1;
        bool over = false;
        // A break or jump stops reading the rest of its row, yet that row's ticks are still added
        // before the row loop ends.
        for (int row = 0; row < 64 && !over; ++row) {
            for (int channel = 0; channel < 4 && !over; ++channel) {
                const ModCell cell = CellOf(file, pattern, row, channel);
                if (cell.effect == 0x0F && cell.parameter != 0) speed = cell.parameter;
                if (cell.effect == 0x0D) over = true;
                if (cell.effect == 0x0B) {
                    over = true;
                    next = cell.parameter;
                }
            }
            walk.ticks += speed;
        }
        // Example: orders {1, 0} at speed 3, with a break at row 15 of pattern 1 and B00 at row 63
        // of pattern 0, give 16×3 + 64×3 = 240 ticks.
        if (next == 0) return walk;
        position = next;
    }
    walk.error = "the song never jumps back to its start";
    return walk;
}
