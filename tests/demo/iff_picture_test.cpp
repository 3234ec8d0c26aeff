// The picture loader with pictures made here and with the issue's four:
// against netpbm's ilbmtoppm, one row down; the tag search; damaged and
// oversized files.
#include "demo/iff_picture.h"

#include <algorithm>
#include <cstring>

#include "common/cp437.h"
#include "demo/screen.h"
#include "host/common/capture.h"
#include "machine/machine.h"
#include "tests/demo/demo_fixture.h"
#include "tests/reader/pcx_fixture.h"
#include "tools/writers/ilbm_writer.h"

namespace {

constexpr uint8_t kBefore = 9;  // the screen's colour before the picture

// Each pixel is (x / 16) * 17 + y, taken modulo 256; for example, (40, 10) gives 44. The palette
// has red i, green 255 - i and blue i * 3 modulo 256. The encoded file is checked to stay under
// kIlbmSizeLimit.
IndexedImage Pattern() {
    IndexedImage image;
    image.width = 320;
    image.height = 200;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) image.pixels.push_back(static_cast<uint8_t>((x / 16) * 17 + y));
    for (int i = 0; i < 256; ++i) {
        image.palette[3 * i] = static_cast<uint8_t>(i);
        image.palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
        image.palette[3 * i + 2] = static_cast<uint8_t>(i * 3);
    }
    EXPECT_LT(EncodeIlbm(image).size(), kIlbmSizeLimit);
    return image;
}

// Returns the offset of the first occurrence of the four letters, or file.size() if they do not
// occur.
size_t TagAt(const std::vector<uint8_t>& file, const char* tag) {
    return static_cast<size_t>(std::search(file.begin(), file.end(), tag, tag + 4) - file.begin());
}

// These are globals because Run takes a function pointer, so its bodies cannot capture.
std::string showName;
Palette shownPalette;

class IffPictureTest : public DemoMachineTest {
  protected:
    int Show(const std::string& name) {
        showName = name;
        return Run([] {
            SetVideoMode(0x13);
            // Fills the whole 64 KB window, so any row the loader does not write still shows
            // kBefore.
            FillMemory(kGraphicsSegment, 0, kBefore, 0x10000);
            ShowIffPicture(showName, true, true);
            ReadPalette(shownPalette);
        });
    }
    // Screen row y + 1 holds picture line y; row 0 keeps what it had.
    void ExpectRowsDown(const IndexedImage& image, int lines) {
        // Screen row 0 must keep the fill.
        for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel(x, 0), kBefore);
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel(x, y + 1), image.pixels[y * 320 + x]) << x << "," << y;
    }
    bool PaletteBlack() {
        return std::all_of(std::begin(shownPalette), std::end(shownPalette),
                           [](const Rgb& c) { return c.red == 0 && c.green == 0 && c.blue == 0; });
    }
};

// Netpbm's colours go through the 6-bit DAC; the picture's last line is
// never shown.
TEST_F(IffPictureTest, IssuePicturesShowAsIlbmToPpmReadsThemOneRowDown) {
    CopyIssueFiles(dir.path);
    for (const char* name : {"kv8demo.000", "kv8demo.002", "kv8demo.003", "kv8troen.d"}) {
        SCOPED_TRACE(name);
        RgbPicture expected = DecodeWithIlbmToPpm((dir / name).string());
        ASSERT_EQ(expected.width, 320);
        ASSERT_EQ(expected.height, 200);
        ASSERT_EQ(Show(name), 0) << errorText;
        RgbFrame frame;
        // The captured frame has gone through the DAC, so netpbm's colours are passed through
        // ThroughDac before comparing.
        CaptureFrame(frame, MachineNowNs());
        for (int y = 0; y < 199; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(frame.pixels[(y + 1) * 320 + x], ThroughDac(expected.At(x, y))) << x << "," << y;
    }
}

TEST_F(IffPictureTest, AHeaderSayingUncompressedIsStillReadAsByteRun1) {
    IndexedImage image = Pattern();
    std::vector<uint8_t> file = EncodeIlbm(image);
    // Adding 8 skips the tag and the length word, which puts the write inside BMHD's data.
    file[TagAt(file, "BMHD") + 8 + 10] = 0;  // the header's compression byte
    WriteDriveFile("pic.iff", file);
    ASSERT_EQ(Show("pic.iff"), 0) << errorText;
    ExpectRowsDown(image, 199);
    // The palette is read back in 6-bit units, so 8-bit green 255 - i shows as (255 - i) >> 2.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(shownPalette[i].green, (255 - i) >> 2) << i;
}

// A tag's letters at an odd offset are passed over.
TEST_F(IffPictureTest, TagsAreSoughtAtEvenOffsetsOnly) {
    IndexedImage image = Pattern();
    std::vector<uint8_t> file = EncodeIlbm(image);
    // Puts "BODY" at CMAP data offset + 1, an odd offset. It overwrites palette bytes 1 to 4, and
    // the expected palette is updated to match; the loader must still find the real BODY further
    // on.
    size_t colours = TagAt(file, "CMAP") + 8;
    std::memcpy(&file[colours + 1], "BODY", 4);
    for (int i = 0; i < 4; ++i) image.palette[1 + i] = static_cast<uint8_t>("BODY"[i]);
    WriteDriveFile("pic.iff", file);
    ASSERT_EQ(Show("pic.iff"), 0) << errorText;
    ExpectRowsDown(image, 199);
}

// No picture and no colours: the palette stays blanked. The colour map
// that ends the file is read on past its end as zeros.
TEST_F(IffPictureTest, AMissingTagLeavesTheScreenBlack) {
    std::vector<uint8_t> file = EncodeIlbm(Pattern());
    // The file keeps the CMAP tag, its length and 12 colour bytes; BODY is gone.
    file.resize(TagAt(file, "CMAP") + 20);
    WriteDriveFile("pic.iff", file);
    ASSERT_EQ(Show("pic.iff"), 0) << errorText;
    EXPECT_TRUE(PaletteBlack());
    EXPECT_EQ(Pixel(5, 5), kBefore);
}

TEST_F(IffPictureTest, BodyDataThatEndsEarlyLeavesTheRemainingLinesBlack) {
    IndexedImage image = Pattern();
    std::vector<uint8_t> file = EncodeIlbm(image);
    // Halving the file cuts BODY partway through the picture.
    file.resize(file.size() / 2);
    WriteDriveFile("pic.iff", file);
    ASSERT_EQ(Show("pic.iff"), 0) << errorText;
    auto lineShown = [&](int y) {
        for (int x = 0; x < 320; ++x)
            if (Pixel(x, y + 1) != image.pixels[y * 320 + x]) return false;
        return true;
    };
    int complete = 0;
    while (complete < 199 && lineShown(complete)) ++complete;
    EXPECT_GT(complete, 50);
    EXPECT_LT(complete, 150);
    // Every pixel must be 0 from the screen row of the first incomplete line down.
    for (int y = complete + 1; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
}

TEST_F(IffPictureTest, MissingAndOversizedFilesStop) {
    EXPECT_EQ(Show("none.iff"), 2);
    EXPECT_NE(errorText.find("Runtime error 2 at "), std::string::npos) << errorText;
    // 65506 bytes stops with 203 and the message, while 65505 bytes below still loads.
    WriteDriveFile("big.iff", std::vector<uint8_t>(65536 - 30, 0));
    EXPECT_EQ(Show("big.iff"), 203);
    EXPECT_NE(errorText.find("Bild zu groß: big.iff"), std::string::npos) << errorText;
    WriteDriveFile("fits.iff", std::vector<uint8_t>(65536 - 31, 0));
    EXPECT_EQ(Show("fits.iff"), 0) << errorText;
}

}  // namespace
