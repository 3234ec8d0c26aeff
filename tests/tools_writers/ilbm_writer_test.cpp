// IFF ILBM pictures as our writer makes them, read back by netpbm, and
// held against what the intro's picture loader can take.

#include "tools/writers/ilbm_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/tools_writers/second_opinion.h"

namespace {

// Pixels are built row by row from colour(x, y), truncated to 8 bits; red is 255 - i, so all 256
// palette entries differ and each decoded colour points back to one index.
IndexedImage Painted(int width, int height, int (*colour)(int, int)) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<uint8_t>(colour(x, y)));
        }
    }
    for (int i = 0; i < 256; ++i) {
        image.palette[i * 3] = static_cast<uint8_t>(255 - i);
        image.palette[i * 3 + 1] = static_cast<uint8_t>((i * 5 + 1) & 0xFF);
        image.palette[i * 3 + 2] = static_cast<uint8_t>(i);
    }
    return image;
}

// Each row starts 37 indices after the one before it, so the 37x9 picture covers 0 through 332
// without gaps and uses every index.
int EveryIndex(int x, int y) { return (x + 37 * y) % 256; }
// The top 120 rows form 8-row bands of indices 16 to 30; below them, diagonal stripes use indices
// 40 to 239. The long runs compress well enough to fit the intro.
int Landscape(int x, int y) { return y < 120 ? 16 + y / 8 : (x / 20 + y) % 200 + 40; }
// A hash of the pixel position whose low byte is the index; it has almost no runs, so ByteRun1
// gains little and the intro-sized picture gets too large.
int Noise(int x, int y) {
    uint32_t v = static_cast<uint32_t>(x + 320 * y) * 0x9E3779B9u;
    v ^= v >> 15;
    v *= 0x85EBCA6Bu;
    v ^= v >> 13;
    return static_cast<int>(v & 0xFF);
}

// IFF stores chunk lengths as big-endian 32-bit values.
uint32_t Long(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
}

struct Chunk {
    std::string tag;
    // Offset of the first data byte, just after the 8-byte tag and length.
    size_t dataAt;
    // Length as stored, without the pad byte.
    uint32_t length;
};

// Steps from chunk to chunk the way a careful IFF reader does.
std::vector<Chunk> Chunks(const std::vector<uint8_t>& file) {
    std::vector<Chunk> chunks;
    // Starts after FORM, the form size and ILBM. Each step skips the 8-byte header, the data and a
    // pad byte when the length is odd, so length 21 advances 30. A length that runs past the file
    // leaves at beyond the size, which the check after the loop reports.
    size_t at = 12;
    while (at + 8 <= file.size()) {
        const uint32_t length = Long(file, at + 4);
        chunks.push_back({std::string(file.begin() + at, file.begin() + at + 4), at + 8, length});
        at += 8 + length + (length % 2);
    }
    EXPECT_EQ(at, file.size()) << "chunks do not end at the end of the file";
    return chunks;
}

}  // namespace

TEST(IlbmWriter, ChunksComeInTheOrderTheIntroExpects) {
    const IndexedImage image = Painted(320, 200, Landscape);
    const std::vector<uint8_t> file = EncodeIlbm(image);
    ASSERT_GE(file.size(), 12u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "FORM");
    // The FORM size counts everything after its own 8 bytes.
    EXPECT_EQ(Long(file, 4), file.size() - 8);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "ILBM");
    const std::vector<Chunk> chunks = Chunks(file);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].tag, "BMHD");
    EXPECT_EQ(chunks[0].length, 20u);
    EXPECT_EQ(chunks[1].tag, "CMAP");
    EXPECT_EQ(chunks[1].length, 768u);
    EXPECT_EQ(chunks[2].tag, "BODY");
    const uint8_t* bmhd = file.data() + chunks[0].dataAt;
    EXPECT_EQ(bmhd[0] << 8 | bmhd[1], 320);
    EXPECT_EQ(bmhd[2] << 8 | bmhd[3], 200);
    EXPECT_EQ(bmhd[8], 8);   // planes
    EXPECT_EQ(bmhd[9], 0);   // no mask
    EXPECT_EQ(bmhd[10], 1);  // ByteRun1
    // CMAP must be the image palette byte for byte, three bytes per entry.
    EXPECT_EQ(std::memcmp(file.data() + chunks[1].dataAt, image.palette.data(), 768), 0);
    EXPECT_EQ(CheckIlbmForIntro(file), IlbmFit::Fits);
}

// 37 pixels round up to 3 words, 6 bytes per plane row, and 9 rows of 8 planes give 72 plane rows
// in sequence. A control byte n >= 0 copies n + 1 literal bytes; a negative one repeats the next
// byte 1 - n times, so -3 gives 4 bytes.
TEST(IlbmWriter, NoPacketSpansTwoPlaneRows) {
    const IndexedImage image = Painted(37, 9, EveryIndex);
    const std::vector<uint8_t> file = EncodeIlbm(image);
    const Chunk body = Chunks(file).back();
    const int rowBytes = 6;  // 37 pixels in whole 16-bit words
    size_t at = body.dataAt;
    for (int row = 0; row < 9 * 8; ++row) {
        int filled = 0;
        while (filled < rowBytes) {
            ASSERT_LT(at, body.dataAt + body.length) << "body ends in plane row " << row;
            const int8_t control = static_cast<int8_t>(file[at++]);
            ASSERT_NE(control, -128) << "no-op packet";
            if (control >= 0) {
                filled += control + 1;
                at += static_cast<size_t>(control) + 1;
            } else {
                filled += 1 - control;
                at += 1;
            }
        }
        // Overshooting 6 means the last packet ran into the next plane row.
        ASSERT_EQ(filled, rowBytes) << "a packet crosses the end of plane row " << row;
    }
    EXPECT_EQ(at, body.dataAt + body.length);
}

TEST(IlbmWriter, PicturesDecodeAlikeInNetpbm) {
    struct {
        const char* name;
        int width;
        int height;
        int (*colour)(int, int);
    } const cases[] = {
        {"odd width, every index", 37, 9, EveryIndex},
        {"long runs", 300, 3, [](int x, int) { return x < 290 ? 0xAA : 0x55; }},
        {"intro size", 320, 200, Landscape},
        {"noise", 320, 20, Noise},
    };
    // Each case is encoded, decoded by ilbmtoppm and compared pixel by pixel; the lambda captures
    // nothing, so it converts to the function pointer field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IndexedImage image = Painted(c.width, c.height, c.colour);
        const DecodedPicture decoded = DecodeWith("ilbmtoppm {}", "test.iff", EncodeIlbm(image));
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(CompareWithImage(decoded, image), "");
    }
}

TEST(IlbmWriter, IntroCheckCatchesOversizeFilesAndStrayTags) {
    EXPECT_EQ(CheckIlbmForIntro(EncodeIlbm(Painted(320, 200, Noise))), IlbmFit::TooLarge);

    IndexedImage image = Painted(320, 200, Landscape);
    // CMAP data starts at file offset 48 (12 + 8 + 20 + 8), so palette byte 1 sits at odd offset
    // 49 and palette byte 0 at even offset 48.
    std::memcpy(image.palette.data() + 1, "BODY", 4);  // odd offset: the intro never sees it
    EXPECT_EQ(CheckIlbmForIntro(EncodeIlbm(image)), IlbmFit::Fits);
    std::memcpy(image.palette.data(), "BODY", 4);  // even offset: found before the body
    EXPECT_EQ(CheckIlbmForIntro(EncodeIlbm(image)), IlbmFit::TagMisplaced);
}
