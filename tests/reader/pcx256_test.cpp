// The picture loader on the modelled VGA with tiny pictures made here:
// modes, placement, palettes and layouts, checked against what the adapter
// shows and against netpbm's pcxtoppm; its failures and damaged files.
#include "reader/shell/pcx256.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/cp437.h"
#include "host/common/capture.h"
#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/runtime.h"
#include "platform/console/console.h"
#include "tests/reader/pcx_fixture.h"

namespace fs = std::filesystem;

namespace {

// The lambda given to RunProgram captures nothing, so the file name reaches it through this
// global.
std::string showName;

// Each test gets a fresh machine whose drive is a folder of its own; TearDown destroys the machine
// before removing the folder.
class Pcx256Test : public ::testing::Test {
  protected:
    void SetUp() override {
        static int count = 0;
        // Process id plus a counter keeps folders apart between tests, e.g. kv8pcx1234_3 for the
        // third test of process 1234.
        dir = fs::temp_directory_path() / ("kv8pcx" + std::to_string(getpid()) + "_" + std::to_string(++count));
        fs::create_directories(dir);
        MachineSettings settings;
        settings.drive = dir.string();
        CreateMachine(settings);
    }
    void TearDown() override {
        DestroyMachine();
        fs::remove_all(dir);
    }
    // Runs a program that initialises the console and calls ShowPcx256, returning its exit code
    // and keeping what it wrote to standard error in errorText.
    int Show(const std::string& name) {
        showName = name;
        testing::internal::CaptureStderr();
        int exitCode = RunProgram([] {
            InitConsole();
            ShowPcx256(showName);
        });
        errorText = testing::internal::GetCapturedStderr();
        return exitCode;
    }
    RgbFrame Frame() {
        RgbFrame frame;
        CaptureFrame(frame, MachineNowNs());
        return frame;
    }
    // The video mode byte in the BIOS data area, read after the program has ended.
    uint8_t Mode() { return PeekByte(kBiosDataSegment, kBdaVideoMode); }
    // Every pixel of netpbm's reading at its place on the screen, row
    // `firstRow` holding the picture's first line.
    void ExpectShownAsNetpbmReadsIt(const std::string& file, int firstRow, int maxWidth) {
        // Pictures that are taller or wider than the screen are compared only where they are
        // visible: the loops stop at the frame's height and at maxWidth.
        RgbImage expected;
        ASSERT_TRUE(ReadWithPcxToPpm((dir / file).string(), expected));
        RgbFrame frame = Frame();
        for (int y = 0; y < expected.height && y + firstRow < frame.height; ++y)
            for (int x = 0; x < expected.width && x < maxWidth; ++x)
                ASSERT_EQ(frame.pixels[(y + firstRow) * frame.width + x], ThroughDac(expected.At(x, y)))
                    << "picture pixel " << x << "," << y;
    }

    // Files go onto the machine's drive.
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        ::WriteFile((dir / name).string(), bytes);
    }

    fs::path dir;
    std::string errorText;
};

// A run that passes the end of a line: its surplus counts towards the next
// line, but the bytes stay where they were, so the next line starts with
// the stale bytes of the one before (netpbm would show the run's bytes).
TEST_F(Pcx256Test, SurplusOfARunCountsButIsNotMoved) {
    PcxFields f;
    f.xMax = 3;
    f.yMax = 1;
    f.bytesPerLine = 4;
    std::vector<uint8_t> palette(768, 0);
    WriteFile("run.pcx", PcxFile(f, {0x10, 0x20, 0xC4, 0x30, 0x40, 0x50}, palette));
    EXPECT_EQ(Show("run.pcx"), 0) << errorText;
    uint8_t row1[4], row2[4];
    // Mode 13h rows are 320 bytes in segment A000, so offsets 320 and 640 are screen rows 1 and 2,
    // the picture's two lines.
    CopyFromMemory(row1, 0xA000, 320, 4);
    CopyFromMemory(row2, 0xA000, 640, 4);
    EXPECT_EQ(std::vector<uint8_t>(row1, row1 + 4), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x30}));
    EXPECT_EQ(std::vector<uint8_t>(row2, row2 + 4), (std::vector<uint8_t>{0x10, 0x20, 0x40, 0x50}));
}

// Entry i is (i, 255 - i, i * 7 mod 256), so any index's colour can be computed in a test, e.g.
// entry 0 is 00FF00h.
std::vector<uint8_t> RampPalette() {
    std::vector<uint8_t> palette(768);
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<uint8_t>(i);
        palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
        palette[3 * i + 2] = static_cast<uint8_t>(i * 7);
    }
    return palette;
}

// The first three columns hold C7h, which has both top bits set and so cannot be stored as a plain
// PCX data byte; the encoder must write it as a run.
std::vector<uint8_t> Picture256(int width, int height) {
    PcxFields fields;
    fields.xMax = static_cast<int16_t>(width - 1);
    fields.yMax = static_cast<int16_t>(height - 1);
    fields.bytesPerLine = static_cast<uint16_t>(width);
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < width; ++x) row.push_back(static_cast<uint8_t>(x < 3 ? 0xC7 : (x * 13 + y * 41) & 0xFF));
        rows.push_back(row);
    }
    return PcxFile(fields, EncodeRows(rows), RampPalette());
}

// Each plane line is padded to whole bytes, e.g. width 20 gives (20 + 7) / 8 = 3; the colour map
// runs 40, 44, ... up to 228, so colour 0 is (40, 44, 48).
PcxFields Fields16(int width, int height, int hRes, int vRes) {
    PcxFields fields;
    fields.bitsPerPixel = 1;
    fields.nPlanes = 4;
    fields.xMax = static_cast<int16_t>(width - 1);
    fields.yMax = static_cast<int16_t>(height - 1);
    fields.hRes = static_cast<int16_t>(hRes);
    fields.vRes = static_cast<int16_t>(vRes);
    fields.bytesPerLine = static_cast<uint16_t>((width + 7) / 8);
    for (int i = 0; i < 48; ++i) fields.colorMap[i] = static_cast<uint8_t>(40 + i * 4);
    return fields;
}

std::vector<uint8_t> Picture16(const PcxFields& fields) {
    std::vector<std::vector<uint8_t>> pixels;
    for (int y = 0; y <= fields.yMax; ++y) {
        std::vector<uint8_t> line;
        // Colour indices change every two pixels and shift by one per line.
        for (int x = 0; x <= fields.xMax; ++x) line.push_back(static_cast<uint8_t>((x / 2 + y) & 15));
        pixels.push_back(line);
    }
    return PcxFile(fields, EncodeRows(PlanarRows(pixels, fields.bytesPerLine)));
}

TEST_F(Pcx256Test, A256ColourPictureGoesToMode13hFromScreenRow1) {
    WriteFile("pic.pcx", Picture256(7, 4));
    ASSERT_EQ(Show("pic.pcx"), 0);
    EXPECT_EQ(Mode(), 0x13);
    ExpectShownAsNetpbmReadsIt("pic.pcx", 1, 320);
    RgbFrame frame = Frame();
    EXPECT_EQ(frame.width, 320);
    const uint32_t colour0 = ThroughDac(0x00FF00);  // the ramp palette's entry 0
    for (int x = 0; x < 8; ++x) EXPECT_EQ(frame.pixels[x], colour0) << "row 0 keeps colour 0 of the fresh mode";
    // Column 7 of row 1 lies right of the 7-pixel-wide picture, so it too keeps colour 0.
    EXPECT_EQ(frame.pixels[1 * 320 + 7], colour0);
}

TEST_F(Pcx256Test, A256ColourLineIsCopiedOnlyUpTo320Bytes) {
    WriteFile("wide.pcx", Picture256(330, 3));
    ASSERT_EQ(Show("wide.pcx"), 0);
    ExpectShownAsNetpbmReadsIt("wide.pcx", 1, 320);  // row 2 starts with line 1, not with line 0's tail
}

TEST_F(Pcx256Test, A640x480PlanarPictureStaysInTheLibrarysModeFromScreenRow2) {
    WriteFile("p16.pcx", Picture16(Fields16(20, 5, 640, 480)));
    ASSERT_EQ(Show("p16.pcx"), 0);
    EXPECT_EQ(Mode(), 0x12);
    ExpectShownAsNetpbmReadsIt("p16.pcx", 2, 640);
    RgbFrame frame = Frame();
    const uint32_t colour0 = ThroughDac((40u << 16) | (44u << 8) | 48u);  // the header's colour 0
    // Rows 0 and 1 lie above the picture, which starts at row 2.
    for (int y = 0; y < 2; ++y) EXPECT_EQ(frame.pixels[y * frame.width + 2], colour0);
}

TEST_F(Pcx256Test, A640x350PlanarPictureSwitchesToMode10h) {
    WriteFile("ega.pcx", Picture16(Fields16(24, 6, 640, 350)));
    ASSERT_EQ(Show("ega.pcx"), 0);
    EXPECT_EQ(Mode(), 0x10);
    EXPECT_EQ(Frame().height, 350);
    ExpectShownAsNetpbmReadsIt("ega.pcx", 2, 640);
}

TEST_F(Pcx256Test, A640x350PictureDecodesNoMoreLinesThanTheScreenHas) {
    // 360 lines of 80 bytes: a loader that went on would pass the screen's
    // end in the 64 KiB plane and write on past it.
    WriteFile("tall.pcx", Picture16(Fields16(640, 360, 640, 350)));
    ASSERT_EQ(Show("tall.pcx"), 0);
    ExpectShownAsNetpbmReadsIt("tall.pcx", 2, 640);
}

TEST_F(Pcx256Test, ARunByteC0WritesNothingAndConsumesTheByteAfterIt) {
    PcxFields fields;
    fields.xMax = 3;
    fields.bytesPerLine = 4;
    WriteFile("run.pcx", PcxFile(fields, {0xC0, 0x55, 0x01, 0x02, 0x03, 0x04}, RampPalette()));
    ASSERT_EQ(Show("run.pcx"), 0);
    RgbFrame frame = Frame();
    for (int x = 0; x < 4; ++x) {
        // The C0h 55h pair adds no pixel, so column x shows byte x + 1 through the ramp palette.
        uint32_t index = static_cast<uint32_t>(x + 1);
        EXPECT_EQ(frame.pixels[320 + x], ThroughDac((index << 16) | ((255 - index) << 8) | ((index * 7) & 0xFF)));
    }
}

TEST_F(Pcx256Test, AVersion3PictureLeavesColoursOnDacRegisters0To15Black) {
    PcxFields fields = Fields16(16, 1, 640, 480);
    fields.version = 3;
    std::vector<std::vector<uint8_t>> pixels = {{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}};
    WriteFile("v3.pcx", PcxFile(fields, EncodeRows(PlanarRows(pixels, fields.bytesPerLine))));
    ASSERT_EQ(Show("v3.pcx"), 0);
    RgbFrame frame = Frame();
    for (int colour = 0; colour < 8; ++colour) {
        // Each colour covers two pixels, so colour n is read at column 2n of screen row 2, the
        // picture's first line.
        uint32_t shown = frame.pixels[2 * frame.width + 2 * colour];
        if (colour == 6)
            EXPECT_NE(shown, 0u) << "colour 6 shows DAC register 20 in the library's palette";
        else
            EXPECT_EQ(shown, 0u) << "colour " << colour;
    }
}

TEST_F(Pcx256Test, A16ColourPictureAfterA256ColourOneIsShownThe16ColourWay) {
    WriteFile("a.pcx", Picture256(4, 2));
    WriteFile("b.pcx", Picture16(Fields16(16, 2, 640, 480)));
    testing::internal::CaptureStderr();
    // Both pictures are shown in one program: the second must end in mode 12h, not in the 13h left
    // by the first.
    ASSERT_EQ(RunProgram([] {
                  InitConsole();
                  ShowPcx256("a.pcx");
                  ShowPcx256("b.pcx");
              }),
              0);
    errorText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Mode(), 0x12);
    ExpectShownAsNetpbmReadsIt("b.pcx", 2, 640);
}

TEST_F(Pcx256Test, ANameWithoutDotGetsPcxAppended) {
    WriteFile("tiny.pcx", Picture256(2, 2));
    // "tiny" has no dot, so .pcx is appended and the file is found; "tiny.x" has a dot, is kept as
    // given, and fails.
    EXPECT_EQ(Show("tiny"), 0);
    EXPECT_EQ(Show("tiny.x"), 1);
    EXPECT_NE(errorText.find("Lesefehler in Datei: tiny.x"), std::string::npos) << errorText;
}

struct FailureCase {
    const char* name;
    FileOperation operation;
    int nth;  // 0: the file does not exist
    const char* message;
};

class Pcx256FailureTest : public Pcx256Test, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Pcx256FailureTest, EndsWithItsGermanMessageAndExitCode1) {
    const FailureCase& c = GetParam();
    // Only the cases with nth above 0 write the file, then have InjectFileFault fail the case's
    // operation, given its nth; "Missing" writes nothing, so the first open fails.
    if (c.nth > 0) {
        WriteFile("fail.pcx", Picture16(Fields16(16, 2, 640, 480)));
        InjectFileFault("fail.pcx", c.operation, c.nth, 5);
    }
    EXPECT_EQ(Show("fail.pcx"), 1);
    EXPECT_NE(errorText.find(c.message), std::string::npos) << errorText;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, Pcx256FailureTest,
    ::testing::Values(FailureCase{"Missing", FileOperation::Open, 0, "Lesefehler in Datei: fail.pcx"},
                      FailureCase{"SecondOpen", FileOperation::Open, 2, "Fehler in Datei fail.pcx"},
                      FailureCase{"DataRead", FileOperation::Read, 2, "Fehler beim Lesen der Datei fail.pcx"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct DamagedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int exitCode;
    const char* message;  // UTF-8; empty when the picture is shown
};

// One 8-pixel line whose data is the single run C1h 00h, with the plane count and line length
// replaced by the values under test.
std::vector<uint8_t> WithLayout(int nPlanes, int bytesPerLine) {
    PcxFields fields = Fields16(8, 1, 640, 480);
    fields.nPlanes = static_cast<uint8_t>(nPlanes);
    fields.bytesPerLine = static_cast<uint16_t>(bytesPerLine);
    return PcxFile(fields, {0xC1, 0x00});
}

// Lines of one byte fed with runs of 63: each run finishes one line and
// leaves 62 bytes of surplus for the next, piling up past the buffer.
std::vector<uint8_t> RunsLongerThanTheLine() {
    PcxFields fields;
    fields.xMax = 0;
    fields.yMax = 199;
    fields.bytesPerLine = 1;
    std::vector<uint8_t> data;
    // Each FFh is a run of 63 copies of 07h, so 200 runs deliver 200 × 63 = 12600 bytes into lines
    // of one byte each.
    for (int i = 0; i < 200; ++i) data.insert(data.end(), {0xFF, 0x07});
    return PcxFile(fields, data, RampPalette());
}

// Cuts a file to size bytes, e.g. 129 keeps the 128-byte header and one data byte, ending inside
// the first run.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

class Pcx256DamagedTest : public Pcx256Test, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(Pcx256DamagedTest, NeverWritesOutsideABufferAndEndsClearly) {
    const DamagedCase& c = GetParam();
    WriteFile("bad.pcx", c.bytes);
    EXPECT_EQ(Show("bad.pcx"), c.exitCode);
    // Standard error carries the message in the terminal's UTF-8; the run
    // time's stop names no file.
    std::string message = c.message;
    // Exit code 1 messages end with the file name, so it is appended before searching.
    if (c.exitCode == 1) message += "bad.pcx";
    if (!message.empty()) {
        EXPECT_NE(errorText.find(message), std::string::npos) << errorText;
    }
    // A stop with code 100 must come before any mode change, leaving text mode 03h.
    if (c.exitCode == 100) {
        EXPECT_EQ(Mode(), 0x03) << "stopped before a mode was set for the picture";
    }
}

// The 100-byte file is shorter than the 128-byte header; with four planes, 1008 bytes a plane is
// accepted and 1009 rejected; 140 bytes of a 256-colour picture cannot hold the 768-byte palette
// at its end, so that stop is code 100 as well.
INSTANTIATE_TEST_SUITE_P(
    Damaged, Pcx256DamagedTest,
    ::testing::Values(
        DamagedCase{"ShorterThanItsHeader", std::vector<uint8_t>(100, 0x0A), 100, "Runtime error 100 at "},
        DamagedCase{"NoPlanes", WithLayout(0, 80), 1, "Nicht unterstütztes Bildformat in Datei: "},
        DamagedCase{"FivePlanes", WithLayout(5, 80), 1, "Nicht unterstütztes Bildformat in Datei: "},
        DamagedCase{"LineLongerThanTheBuffer", WithLayout(1, 4096), 1, "Nicht unterstütztes Bildformat in Datei: "},
        DamagedCase{"LinePlusARunPastTheBuffer", WithLayout(4, 1009), 1, "Nicht unterstütztes Bildformat in Datei: "},
        DamagedCase{"LinePlusARunJustFitting", WithLayout(4, 1008), 0, ""},
        DamagedCase{"ShorterThanThePaletteArea", Truncated(Picture256(4, 4), 140), 100, "Runtime error 100 at "},
        DamagedCase{"EndsInsideARun", Truncated(Picture16(Fields16(16, 2, 640, 480)), 129), 0, ""},
        DamagedCase{"RunsLongerThanTheLine", RunsLongerThanTheLine(), 0, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
