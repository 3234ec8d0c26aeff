// PCX files as our writer makes them, read back by netpbm and ImageMagick.

#include "tools/writers/pcx_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/tools_writers/second_opinion.h"

namespace {

// Every entry a different colour, with low bits set, so that a decoded
// colour names its index unambiguously.
IndexedImage Blank(int width, int height) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int i = 0; i < 256; ++i) {
        image.palette[i * 3] = static_cast<uint8_t>(i);
        image.palette[i * 3 + 1] = static_cast<uint8_t>(255 - i);
        image.palette[i * 3 + 2] = static_cast<uint8_t>((i * 7 + 3) & 0xFF);
    }
    return image;
}

IndexedImage Painted(int width, int height, const std::function<int(int, int)>& colour) {
    IndexedImage image = Blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(colour(x, y));
        }
    }
    return image;
}

// Rows that make the encoder's special cases: long runs of a byte that
// reads as a count, single bytes at or above C0h, runs across byte
// boundaries and every colour.
int Stress16(int x, int y) {
    switch (y % 6) {
        case 0: return 15;  // FFh in every plane, runs far past 63
        case 1: return 0;
        case 2: return (x / 8) % 2 == 0 ? 9 : 6;  // single FFh and 00h bytes alternating
        case 3: return (x + y) % 16;
        case 4: return x % 3 == 0 ? 12 : 3;
        default: return x < 700 ? 5 : 10;
    }
}

int Stress256(int x, int y) {
    switch (y % 6) {
        case 0: return x % 256;
        case 1: return 0xC5;                      // one value for the whole row
        case 2: return x % 2 == 0 ? 0xC0 : 0xFF;  // no two neighbours alike, all >= C0h
        case 3: return 255 - (x * 3 + y) % 256;
        case 4: return x < 70 ? 0x3F : 0xC1;
        default: return (x / 5) % 256;
    }
}

uint16_t Word(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Walks the run-length data plane row by plane row; fails if a run spans
// two rows. Returns the offset just past the data.
size_t CheckRowsSeparate(const std::vector<uint8_t>& file, int rows, int planeRowsPerLine) {
    const int bytesPerLine = Word(file, 66);
    size_t at = 128;
    for (int row = 0; row < rows * planeRowsPerLine; ++row) {
        int filled = 0;
        while (filled < bytesPerLine) {
            if (at >= file.size()) {
                ADD_FAILURE() << "data ends in plane row " << row;
                return at;
            }
            const uint8_t b = file[at++];
            filled += b >= 0xC0 ? (at++, b & 0x3F) : 1;
        }
        EXPECT_EQ(filled, bytesPerLine) << "a run crosses the end of plane row " << row;
    }
    return at;
}

struct PcxCase {
    const char* name;
    int width;
    int height;
    int (*colour)(int, int);
};

const PcxCase kPcx16Cases[] = {
    {"odd width, all colours", 13, 16, [](int x, int y) { return (x + y) % 16; }},
    {"wide rows with long runs", 1001, 12, Stress16},
    {"menu size", 640, 480, [](int x, int y) { return (x / 40 + y / 30) % 16; }},
};

const PcxCase kPcx256Cases[] = {
    {"odd width, stress rows", 333, 12, Stress256},
    {"one pixel", 1, 1, [](int, int) { return 0xC0; }},
    {"article size, every index", 320, 200, [](int x, int y) { return (x + 320 * y) % 256; }},
};

}  // namespace

TEST(PcxWriter, SixteenColourHeaderDescribesPlanarPicture) {
    const IndexedImage image = Painted(13, 5, [](int x, int) { return x % 16; });
    const std::vector<uint8_t> file = EncodePcx16(image, 640, 480);
    EXPECT_EQ(file[0], 0x0A);
    EXPECT_EQ(file[1], 5);  // version with palette
    EXPECT_EQ(file[2], 1);  // run-length
    EXPECT_EQ(file[3], 1);  // bits per pixel
    EXPECT_EQ(Word(file, 4), 0);
    EXPECT_EQ(Word(file, 6), 0);
    EXPECT_EQ(Word(file, 8), 12);
    EXPECT_EQ(Word(file, 10), 4);
    EXPECT_EQ(Word(file, 12), 640);
    EXPECT_EQ(Word(file, 14), 480);
    EXPECT_EQ(file[65], 4);
    EXPECT_EQ(Word(file, 66), 2);  // 13 pixels need 2 bytes, already even
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(file[16 + i], image.palette[i]) << "header palette byte " << i;
    }
    EXPECT_EQ(CheckRowsSeparate(file, 5, 4), file.size());
}

TEST(PcxWriter, TwoHundredFiftySixColourFileEndsWithMarkedPalette) {
    const IndexedImage image = Painted(333, 12, Stress256);
    const std::vector<uint8_t> file = EncodePcx256(image);
    EXPECT_EQ(file[1], 5);
    EXPECT_EQ(file[3], 8);
    EXPECT_EQ(file[65], 1);
    EXPECT_EQ(Word(file, 66), 334);  // rounded up to even
    const size_t dataEnd = CheckRowsSeparate(file, 12, 1);
    ASSERT_EQ(file.size(), dataEnd + 769);
    EXPECT_EQ(file[dataEnd], 0x0C);
    EXPECT_TRUE(std::equal(image.palette.begin(), image.palette.end(), file.begin() + dataEnd + 1));
}

TEST(PcxWriter, ByteAtOrAboveC0IsWrittenAsRunOfOne) {
    const IndexedImage image = Painted(2, 1, [](int x, int) { return x == 0 ? 0xC0 : 0xBF; });
    const std::vector<uint8_t> file = EncodePcx256(image);
    const std::vector<uint8_t> data(file.begin() + 128, file.end() - 769);
    EXPECT_EQ(data, (std::vector<uint8_t>{0xC1, 0xC0, 0xBF}));
}

TEST(PcxWriter, SixteenColourPicturesDecodeAlikeInNetpbmAndImageMagick) {
    for (const PcxCase& c : kPcx16Cases) {
        SCOPED_TRACE(c.name);
        const IndexedImage image = Painted(c.width, c.height, c.colour);
        const std::vector<uint8_t> file = EncodePcx16(image, 640, 480);
        for (const char* tool : {"pcxtoppm {}", "convert pcx:{} -depth 8 ppm:-"}) {
            SCOPED_TRACE(tool);
            const DecodedPicture decoded = DecodeWith(tool, "test16.pcx", file);
            ASSERT_TRUE(decoded.ok) << decoded.error;
            EXPECT_EQ(CompareWithImage(decoded, image), "");
        }
    }
}

TEST(PcxWriter, TwoHundredFiftySixColourPicturesDecodeAlikeInNetpbmAndImageMagick) {
    for (const PcxCase& c : kPcx256Cases) {
        SCOPED_TRACE(c.name);
        const IndexedImage image = Painted(c.width, c.height, c.colour);
        const std::vector<uint8_t> file = EncodePcx256(image);
        for (const char* tool : {"pcxtoppm {}", "convert pcx:{} -depth 8 ppm:-"}) {
            SCOPED_TRACE(tool);
            const DecodedPicture decoded = DecodeWith(tool, "test256.pcx", file);
            ASSERT_TRUE(decoded.ok) << decoded.error;
            EXPECT_EQ(CompareWithImage(decoded, image), "");
        }
    }
}
