#include "tools/writers/ilbm_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr int kPlanes = 8;
constexpr uint8_t kMaskingNone = 0;
constexpr uint8_t kCompressionByteRun1 = 1;
constexpr size_t kBmhdSize = 20;
constexpr size_t kLongestPacket = 128;
constexpr size_t kShortestWorthwhileRun = 3;  // a run of 2 costs as much as two literals

// Byte by byte: GCC 12 at -O3 misreads a range insert into an empty vector.
void AppendTag(std::vector<uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(static_cast<uint8_t>(c));
}

void AppendLong(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void AppendWord(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

// Chunks are padded to an even length, which keeps every tag on an even
// offset where the intro looks for it.
void AppendChunk(std::vector<uint8_t>& out, std::string_view tag, const std::vector<uint8_t>& data) {
    AppendTag(out, tag);
    AppendLong(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2 != 0) {
        out.push_back(0);
    }
}

// Each plane row is rounded up to whole 16-bit words.
int RowBytes(int width) { return ((width + 15) / 16) * 2; }

std::vector<uint8_t> BitmapHeader(const IndexedImage& image) {
    std::vector<uint8_t> data;
    AppendWord(data, static_cast<uint16_t>(image.width));
    AppendWord(data, static_cast<uint16_t>(image.height));
    AppendWord(data, 0);  // x position
    AppendWord(data, 0);  // y position
    data.push_back(kPlanes);
    data.push_back(kMaskingNone);
    data.push_back(kCompressionByteRun1);
    data.push_back(0);    // pad
    AppendWord(data, 0);  // transparent colour
    data.push_back(5);    // pixel aspect 5:6, as on a 4:3 screen of 320 x 200
    data.push_back(6);
    AppendWord(data, static_cast<uint16_t>(image.width));
    AppendWord(data, static_cast<uint16_t>(image.height));
    return data;
}

size_t RunLength(const std::vector<uint8_t>& row, size_t at) {
    size_t run = 1;
    while (at + run < row.size() && row[at + run] == row[at] && run < kLongestPacket) {
        ++run;
    }
    return run;
}

// ByteRun1, one plane row at a time so that no packet spans two rows.
void PackRow(const std::vector<uint8_t>& row, std::vector<uint8_t>& out) {
    size_t i = 0;
    while (i < row.size()) {
        const size_t run = RunLength(row, i);
        if (run >= kShortestWorthwhileRun) {
            out.push_back(static_cast<uint8_t>(257 - run));  // -(run - 1) as a signed byte
            out.push_back(row[i]);
            i += run;
            continue;
        }
        size_t end = i;
        while (end < row.size() && end - i < kLongestPacket && RunLength(row, end) < kShortestWorthwhileRun) {
            ++end;
        }
        out.push_back(static_cast<uint8_t>(end - i - 1));
        out.insert(out.end(), row.begin() + static_cast<ptrdiff_t>(i), row.begin() + static_cast<ptrdiff_t>(end));
        i = end;
    }
}

std::vector<uint8_t> Body(const IndexedImage& image) {
    const int rowBytes = RowBytes(image.width);
    std::vector<uint8_t> body;
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* pixels = image.pixels.data() + static_cast<size_t>(y) * image.width;
        for (int plane = 0; plane < kPlanes; ++plane) {
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < image.width; ++x) {
                if ((pixels[x] >> plane) & 1) {
                    row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
                }
            }
            PackRow(row, body);
        }
    }
    return body;
}

}  // namespace

std::vector<uint8_t> EncodeIlbm(const IndexedImage& image) {
    std::vector<uint8_t> chunks;
    AppendTag(chunks, "ILBM");
    AppendChunk(chunks, "BMHD", BitmapHeader(image));
    AppendChunk(chunks, "CMAP", std::vector<uint8_t>(image.palette.begin(), image.palette.end()));
    AppendChunk(chunks, "BODY", Body(image));

    std::vector<uint8_t> out;
    AppendTag(out, "FORM");
    AppendLong(out, static_cast<uint32_t>(chunks.size()));
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

IlbmFit CheckIlbmForIntro(const std::vector<uint8_t>& file) {
    if (file.size() >= kIlbmSizeLimit) {
        return IlbmFit::TooLarge;
    }
    // Where each tag stands in a file written as above.
    constexpr size_t kCmapAt = 12 + 8 + kBmhdSize;
    constexpr std::array<std::pair<std::string_view, size_t>, 5> kTags = {{
        {"FORM", 0},
        {"ILBM", 8},
        {"BMHD", 12},
        {"CMAP", kCmapAt},
        {"BODY", kCmapAt + 8 + 768},
    }};
    for (const auto& [tag, expected] : kTags) {
        size_t found = file.size();
        for (size_t at = 0; at + 4 <= file.size(); at += 2) {
            if (std::memcmp(file.data() + at, tag.data(), 4) == 0) {
                found = at;
                break;
            }
        }
        if (found != expected) {
            return IlbmFit::TagMisplaced;
        }
    }
    return IlbmFit::Fits;
}
