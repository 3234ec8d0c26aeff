// The picture files of the issue: their names, formats and sizes, read back
// by netpbm as a second opinion, and the same bytes on every run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/tools_pictures/picture_test_support.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/pictures.h"
#include "tools/writers/ilbm_writer.h"

namespace {

// Format decides which header checks run and which netpbm decoder reads the file back; both PCX
// kinds go through ExpectPcxHeader, which branches on Pcx16 against Pcx256.
enum class Format { Pcx16, Pcx256, Ilbm };

// One expected file: its exact, case-sensitive name, its format, its size and the generator that
// rebuilds its indexed image, so tests can compare the written bytes with an image made
// independently of them.
struct ExpectedPicture {
    const char* name;
    Format format;
    int width;
    int height;
    std::function<IndexedImage()> make;
};

const std::vector<ExpectedPicture>& ExpectedPictures() {
    // Built once on first call and shared by every test; the tests look files up by name, so the
    // order of this table need not match the order MakePictureFiles returns.
    static const std::vector<ExpectedPicture> pictures = {
        {"KV8Menu.PCX", Format::Pcx16, 640, 480, MakeMenuPicture},
        {"wozu.pcx", Format::Pcx256, 320, 200, MakeFuturePcPicture},
        {"artwork8.pcx", Format::Pcx256, 320, 200, MakeForewordPicture},
        {"vesk.pcx", Format::Pcx256, 320, 200, MakeVeskPicture},
        {"nosports.pcx", Format::Pcx256, 320, 200, MakeNoSportsPicture},
        {"kv8impr.pcx", Format::Pcx256, 320, 200, MakeImprintPicture},
        {"imwald.pcx", Format::Pcx16, 640, 480, MakeForestPicture},
        {"art1.pcx", Format::Pcx16, 640, 480, MakeNFactorPicture},
        {"kv8demo.000", Format::Ilbm, 320, 200, MakeDemoTitlePicture},
        {"kv8demo.002", Format::Ilbm, 320, 200, MakeDemoScrollerPicture},
        {"kv8demo.003", Format::Ilbm, 320, 200, MakeDemoCyclePicture},
        {"kv8troen.d", Format::Ilbm, 320, 200, MakeDemoGoodbyePicture},
    };
    return pictures;
}

const std::vector<GeneratedFile>& Files() {
    // Generated once per process, so every test checks the same bytes; AreTheSameBytesOnEveryRun
    // makes a second set to compare against this one.
    static const std::vector<GeneratedFile> files = MakePictureFiles();
    return files;
}

// Linear search by name; returns null when no file has that name, and callers assert on it before
// dereferencing.
const GeneratedFile* FindFile(const std::string& name) {
    for (const GeneratedFile& file : Files()) {
        if (file.name == name) {
            return &file;
        }
    }
    return nullptr;
}

// Word reads a little-endian 16-bit value as PCX headers store it, so bytes 7Fh, 02h give 639;
// BigWord reads the big-endian order of IFF, so 01h, 40h give 320.
int Word(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | (bytes[at + 1] << 8); }
int BigWord(const std::vector<uint8_t>& bytes, size_t at) { return (bytes[at] << 8) | bytes[at + 1]; }

void ExpectPcxHeader(const ExpectedPicture& expected, const std::vector<uint8_t>& bytes) {
    // 128 header bytes plus the 769-byte palette block; the guard runs for both PCX kinds so that
    // every offset read below, including size - 769, stays inside the file.
    ASSERT_GT(bytes.size(), 128u + 769u);
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 5) << "version 5 carries the palette";
    EXPECT_EQ(bytes[2], 1) << "run-length encoded";
    EXPECT_EQ(Word(bytes, 4), 0);
    EXPECT_EQ(Word(bytes, 6), 0);
    // The window is inclusive, so a 640-pixel-wide picture stores 639 and a 200-row one stores
    // 199.
    EXPECT_EQ(Word(bytes, 8), expected.width - 1);
    EXPECT_EQ(Word(bytes, 10), expected.height - 1);
    // Sixteen colours come from 1 bit per pixel in 4 planes; 256 colours from 8 bits in one plane,
    // with a 0Ch marker and 768 palette bytes ending the file, which puts the marker 769 bytes
    // from the end.
    if (expected.format == Format::Pcx16) {
        EXPECT_EQ(bytes[3], 1);
        EXPECT_EQ(bytes[65], 4);
        // Any other resolution would make the menu loader switch modes.
        EXPECT_EQ(Word(bytes, 12), 640);
        EXPECT_EQ(Word(bytes, 14), 480);
    } else {
        EXPECT_EQ(bytes[3], 8);
        EXPECT_EQ(bytes[65], 1);
        EXPECT_EQ(bytes[bytes.size() - 769], 0x0C) << "palette marker";
    }
}

// The reads assume BMHD is the first chunk: its data starts at 20 (12 bytes of FORM header, 8 of
// chunk header), so width is at 20, height at 22 and the plane count at 28; the 48-byte guard
// covers them.
void ExpectIlbmForIntro(const std::vector<uint8_t>& bytes) {
    ASSERT_GT(bytes.size(), 48u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "FORM");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "ILBM");
    EXPECT_EQ(BigWord(bytes, 20), 320);
    EXPECT_EQ(BigWord(bytes, 22), 200);
    EXPECT_EQ(bytes[28], 8) << "eight bit planes";
    EXPECT_LT(bytes.size(), kIlbmSizeLimit) << "the intro reads a picture into a block below 64 KB";
    EXPECT_EQ(CheckIlbmForIntro(bytes), IlbmFit::Fits);
}

// The name sets are compared first so that missing and extra files are reported together; the
// per-file checks then stop at the first name that has no file.
TEST(PictureFiles, AreExactlyTheIssuesPicturesInTheirFormats) {
    std::set<std::string> names;
    for (const GeneratedFile& file : Files()) {
        names.insert(file.name);
    }
    std::set<std::string> expectedNames;
    for (const ExpectedPicture& expected : ExpectedPictures()) {
        expectedNames.insert(expected.name);
    }
    EXPECT_EQ(names, expectedNames);
    for (const ExpectedPicture& expected : ExpectedPictures()) {
        SCOPED_TRACE(expected.name);
        const GeneratedFile* file = FindFile(expected.name);
        ASSERT_NE(file, nullptr);
        if (expected.format == Format::Ilbm) {
            ExpectIlbmForIntro(file->bytes);
        } else {
            ExpectPcxHeader(expected, file->bytes);
        }
    }
}

// A drawn picture, not a test card: it uses a good share of its colours.
TEST(PictureFiles, UseManyColoursOfTheirPalette) {
    for (const ExpectedPicture& expected : ExpectedPictures()) {
        SCOPED_TRACE(expected.name);
        // This checks the generators' output, not the encoded files; the size checks come first so
        // that building the set reads only real pixels.
        const IndexedImage image = expected.make();
        ASSERT_EQ(image.width, expected.width);
        ASSERT_EQ(image.height, expected.height);
        ASSERT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height);
        const std::set<uint8_t> used(image.pixels.begin(), image.pixels.end());
        if (expected.format == Format::Pcx16) {
            // The set is ordered, so rbegin is the largest index used; with 4 planes nothing above
            // 15 can be stored.
            EXPECT_LT(*used.rbegin(), 16) << "a 16-colour picture uses indices 0-15 only";
            EXPECT_GE(used.size(), 14u);
        } else {
            EXPECT_GE(used.size(), 100u);
        }
    }
}

struct Ppm {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Reads only binary P6 with maximum 255, one byte per channel; the header is parsed with >>, so a
// comment line would break it. Any other header returns a 0x0 Ppm, which then fails the size
// assertions.
Ppm ReadPpm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Ppm ppm;
    in >> magic >> ppm.width >> ppm.height >> maxValue;
    // Consumes the single white-space byte between header and samples.
    in.get();
    if (magic != "P6" || maxValue != 255) {
        return {};
    }
    // resize zero-fills, so a short file leaves zeros at the end, and those show up as colour
    // mismatches.
    ppm.rgb.resize(static_cast<size_t>(ppm.width) * ppm.height * 3);
    in.read(reinterpret_cast<char*>(ppm.rgb.data()), static_cast<std::streamsize>(ppm.rgb.size()));
    return ppm;
}

std::filesystem::path ScratchFolder() {
    // The process id in the name keeps concurrent test processes out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("kv8_pictures_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Each file is written to disk, decoded by netpbm, and every RGB channel is compared with the
// palette entry that the regenerated image's index selects.
TEST(PictureFiles, ReadBackByNetpbmWithTheDrawnColours) {
    const auto folder = ScratchFolder();
    for (const ExpectedPicture& expected : ExpectedPictures()) {
        SCOPED_TRACE(expected.name);
        const GeneratedFile* file = FindFile(expected.name);
        ASSERT_NE(file, nullptr);
        const auto source = folder / expected.name;
        const auto decoded = folder / (std::string(expected.name) + ".ppm");
        {
            std::ofstream out(source, std::ios::binary);
            out.write(reinterpret_cast<const char*>(file->bytes.data()),
                      static_cast<std::streamsize>(file->bytes.size()));
        }
        const std::string tool = expected.format == Format::Ilbm ? "ilbmtoppm" : "pcxtoppm";
        // Paths are single-quoted for the shell; stderr is discarded, so a failing decoder is seen
        // only through its exit status.
        const std::string command = tool + " '" + source.string() + "' > '" + decoded.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command << " failed; is netpbm installed?";
        const Ppm ppm = ReadPpm(decoded);
        const IndexedImage image = expected.make();
        ASSERT_EQ(ppm.width, image.width);
        ASSERT_EQ(ppm.height, image.height);
        // Counts every differing channel instead of stopping at the first one, so one wrong pixel
        // adds up to 3.
        size_t mismatches = 0;
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            for (size_t k = 0; k < 3; ++k) {
                mismatches += ppm.rgb[i * 3 + k] != image.palette[image.pixels[i] * 3u + k];
            }
        }
        EXPECT_EQ(mismatches, 0u);
    }
    // Reached only when no ASSERT above has returned from the test early.
    std::filesystem::remove_all(folder);
}

TEST(PictureFiles, AreTheSameBytesOnEveryRun) {
    // A second generation in the same process must match the cached one file for file, in the same
    // order, with the same names and bytes.
    const std::vector<GeneratedFile> again = MakePictureFiles();
    ASSERT_EQ(again.size(), Files().size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, Files()[i].name);
        EXPECT_TRUE(again[i].bytes == Files()[i].bytes) << again[i].name;
    }
}

}  // namespace
