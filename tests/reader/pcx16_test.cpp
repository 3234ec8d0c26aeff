// The 16-colour viewer on the three adapters with tiny pictures made here:
// what each screen shows while the viewer waits for its key (caught by a
// keyboard service of the test's own), the mode put back afterwards, the
// failure lines, and the damaged files it must survive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/cp437.h"
#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/runtime.h"
#include "machine/runtime/stop.h"
#include "machine/vga/vga.h"
#include "platform/console/console.h"
#include "reader/viewers/pcx16_viewer.h"
#include "tests/reader/headless_run.h"
#include "tests/reader/pcx_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Seen {
    uint8_t mode = 0xFF;
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
Seen seen;
std::string viewName;
void (*viewBody)() = nullptr;

// The viewer inside a program, as the reader runs it.
void ViewProgram() {
    InitConsole();
    viewBody();
}

// The viewer's key wait: the screen as it is then, and a Space.
void KeyWaitSeesTheScreen(Registers& regs) {
    if (regs.ah() != kKeyboardRead) return;
    seen.mode = PeekByte(kBiosDataSegment, kBdaVideoMode);
    FrameSize size = VgaFrameSize();
    seen.width = size.width;
    seen.height = size.height;
    seen.rgb.assign(kVgaMaxFramePixels, 0);
    VgaRenderFrame(seen.rgb.data(), MachineNowNs());
    regs.ax = 0x3920;
}

// After the view the program sets mode 13h itself: a stop handler of the
// viewer left behind would put the entry's mode back at the end.
void ViewThenMode13() {
    ShowPcx16(viewName);
    Registers regs;
    regs.ax = 0x13;
    Intr(kVideoService, regs);
}

class Pcx16Test : public ::testing::Test {
  protected:
    void TearDown() override { DestroyMachine(); }
    void Start(AdapterKind adapter, uint32_t heapKiB = 600) {
        MachineSettings settings;
        settings.adapter = adapter;
        settings.heapKiB = heapKiB;
        settings.drive = dir.path.string();
        CreateMachine(settings);
        SetIntVec(kKeyboardService, KeyWaitSeesTheScreen);
        seen = Seen{};
    }
    std::string Write(const std::vector<uint8_t>& bytes) {
        std::string name = "v" + std::to_string(++written) + ".pcx";
        WriteFile((dir / name).string(), bytes);
        return name;
    }
    int View(
        const std::string& name, void (*body)() = [] { ShowPcx16(viewName); }) {
        viewName = name;
        viewBody = body;
        testing::internal::CaptureStderr();
        int exitCode = RunProgram(ViewProgram);
        errorText = testing::internal::GetCapturedStderr();
        return exitCode;
    }
    uint8_t Mode() { return PeekByte(kBiosDataSegment, kBdaVideoMode); }

    // Fixtures lie on the machine's drive, a folder of the test's own.
    TempDir dir{"pcx16"};
    int written = 0;
    std::string errorText;
};

// A 16-colour picture whose colour index is (x / 8 + y) & 15.
std::vector<std::vector<uint8_t>> Diagonal(int width, int height) {
    std::vector<std::vector<uint8_t>> pixels(height, std::vector<uint8_t>(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[y][x] = static_cast<uint8_t>((x / 8 + y) & 15);
    return pixels;
}

std::vector<uint8_t> Picture16(const std::vector<std::vector<uint8_t>>& pixels, const uint8_t (&colours)[48]) {
    PcxFields f;
    f.bitsPerPixel = 1;
    f.nPlanes = 4;
    f.xMax = static_cast<int16_t>(pixels[0].size() - 1);
    f.yMax = static_cast<int16_t>(pixels.size() - 1);
    f.hRes = 640;
    f.vRes = 480;
    f.bytesPerLine = static_cast<uint16_t>((pixels[0].size() + 7) / 8);
    std::copy(std::begin(colours), std::end(colours), f.colorMap);
    return PcxFile(f, EncodeRows(PlanarRows(pixels, f.bytesPerLine)));
}

uint32_t Rgb(const uint8_t* c) { return (c[0] << 16) | (c[1] << 8) | c[2]; }

constexpr uint8_t kSpread[48] = {0,  0,   0,   170, 0,   0,   0,   170, 0,  170, 170, 0,   0,   0,   170, 170,
                                 0,  170, 0,   170, 170, 170, 170, 170, 85, 85,  85,  255, 85,  85,  85,  255,
                                 85, 255, 255, 85,  85,  85,  255, 255, 85, 255, 85,  255, 255, 255, 255, 255};

TEST_F(Pcx16Test, VgaShowsTheWholePictureFromTheTopInMode12AndPutsTheModeBack) {
    Start(AdapterKind::Vga);
    auto pixels = Diagonal(640, 480);
    EXPECT_EQ(View(Write(Picture16(pixels, kSpread)), ViewThenMode13), 0) << errorText;
    EXPECT_EQ(seen.mode, 0x12);
    ASSERT_EQ(seen.height, 480);
    for (int y : {0, 1, 240, 479})
        for (int x : {0, 8, 333, 639})
            ASSERT_EQ(seen.At(x, y), ThroughDac(Rgb(kSpread + 3 * pixels[y][x]))) << x << "," << y;
    EXPECT_EQ(Mode(), 0x13) << "no stop handler of the viewer is left";
}

// Each component falls into one of four levels, shown as 0, 55h, AAh, FFh.
TEST_F(Pcx16Test, EgaShowsTheTop350RowsWithEachComponentOnTheEgasFourLevels) {
    struct Level {
        uint8_t component, shown;
    };
    constexpr Level kLevels[] = {{0, 0x00},  {14, 0x00},  {15, 0x55},  {95, 0x55},
                                 {96, 0xAA}, {175, 0xAA}, {176, 0xFF}, {255, 0xFF}};
    uint8_t colours[48];
    uint32_t expected[16];
    for (int i = 0; i < 16; ++i) {
        const Level &r = kLevels[i % 8], &g = kLevels[(i + 3) % 8], &b = kLevels[(i / 2 + 5) % 8];
        colours[3 * i] = r.component;
        colours[3 * i + 1] = g.component;
        colours[3 * i + 2] = b.component;
        expected[i] = (r.shown << 16) | (g.shown << 8) | b.shown;
    }
    Start(AdapterKind::Ega);
    auto pixels = Diagonal(640, 480);
    EXPECT_EQ(View(Write(Picture16(pixels, colours))), 0) << errorText;
    EXPECT_EQ(seen.mode, 0x10);
    ASSERT_EQ(seen.height, 350);
    for (int y : {0, 100, 349})
        for (int x = 0; x < 128; x += 8) ASSERT_EQ(seen.At(x, y), expected[pixels[y][x]]) << x << "," << y;
    EXPECT_EQ(Mode(), 0x03);
}

// Black stays black, the brightest colour lights every pixel, a middle
// grey about grey / maxGrey of them; a picture narrower than the screen
// leaves the columns right of it dark.
TEST_F(Pcx16Test, MonochromeCardDithersGreyLevelsWithinThePicturesWidth) {
    uint8_t colours[48] = {};
    for (int c = 0; c < 3; ++c) {
        colours[3 * 8 + c] = 128;   // grey 0.99 * 128 = 127 of 252
        colours[3 * 15 + c] = 255;  // 252, the largest
    }
    for (int width : {720, 320}) {
        SCOPED_TRACE(width);
        Start(AdapterKind::Hercules);
        std::vector<std::vector<uint8_t>> pixels(400, std::vector<uint8_t>(width));
        for (auto& row : pixels)
            for (int x = 0; x < width; ++x) row[x] = x < width / 3 ? 0 : (x < 2 * width / 3 ? 8 : 15);
        EXPECT_EQ(View(Write(Picture16(pixels, colours))), 0) << errorText;
        EXPECT_EQ(seen.mode, 0x07);
        ASSERT_EQ(seen.width, 720);
        ASSERT_EQ(seen.height, 348);
        int lit[3] = {}, total[3] = {}, litOutside = 0;
        for (int y = 0; y < 348; ++y) {
            for (int x = 0; x < 720; ++x) {
                bool on = seen.At(x, y) != 0;
                if (x >= width) {
                    litOutside += on;
                    continue;
                }
                int part = x < width / 3 ? 0 : (x < 2 * width / 3 ? 1 : 2);
                lit[part] += on;
                ++total[part];
            }
        }
        EXPECT_EQ(lit[0], 0);
        EXPECT_EQ(lit[2], total[2]);
        EXPECT_NEAR(static_cast<double>(lit[1]) / total[1], 127.0 / 252.0, 0.02);
        EXPECT_EQ(litOutside, 0);
        EXPECT_EQ(Mode(), 0x07);
        EXPECT_TRUE(VgaIsTextMode()) << "the card is back in text";
        DestroyMachine();
    }
}

// A count byte C0h writes nothing and takes the byte after it along.
TEST_F(Pcx16Test, VgaShows256ColoursInMode13CutAtRow200) {
    Start(AdapterKind::Vga);
    std::vector<uint8_t> palette(768);
    for (int i = 0; i < 256; ++i) palette[3 * i] = static_cast<uint8_t>(i), palette[3 * i + 2] = 255 - i;
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < 210; ++y) {
        std::vector<uint8_t> row(320);
        for (int x = 0; x < 320; ++x) row[x] = static_cast<uint8_t>(x + y);
        rows.push_back(row);
    }
    std::vector<uint8_t> data = {0xC0, 0x99};
    std::vector<uint8_t> encoded = EncodeRows(rows);
    data.insert(data.end(), encoded.begin(), encoded.end());
    PcxFields f;
    f.xMax = 319;
    f.yMax = 209;
    f.bytesPerLine = 320;
    std::vector<uint8_t> file = PcxFile(f, data);
    file.insert(file.end(), palette.begin(), palette.end());  // the last 768 bytes, no marker needed
    EXPECT_EQ(View(Write(file)), 0) << errorText;
    EXPECT_EQ(seen.mode, 0x13);
    ASSERT_EQ(seen.height, 200);
    for (int y : {0, 199})
        for (int x : {0, 5, 319}) {
            uint8_t c = static_cast<uint8_t>(x + y);
            ASSERT_EQ(seen.At(x, y), ThroughDac((c << 16) | (255 - c))) << x << "," << y;
        }
}

struct FailureCase {
    const char* name;
    AdapterKind adapter;
    uint8_t bitsPerPixel, nPlanes;
    size_t keepBytes;  // of the file; 0 keeps it whole
    const char* lines;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class Pcx16FailureTest : public Pcx16Test, public ::testing::WithParamInterface<FailureCase> {};

// Each stops with its lines and exit code 1 before any mode change.
TEST_P(Pcx16FailureTest, StopsWithItsLinesBeforeTouchingTheScreen) {
    const FailureCase& c = GetParam();
    Start(c.adapter);
    PcxFields f;
    f.bitsPerPixel = c.bitsPerPixel;
    f.nPlanes = c.nPlanes;
    f.bytesPerLine = 8;
    std::vector<uint8_t> file = PcxFile(f, std::vector<uint8_t>(64, 0x11), std::vector<uint8_t>(768, 0));
    if (c.keepBytes) file.resize(c.keepBytes);
    std::string name = Write(file);
    EXPECT_EQ(View(name), 1);
    std::string expected = c.lines;
    for (size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
        expected.replace(at, 1, name);
    EXPECT_NE(errorText.find(expected), std::string::npos) << errorText;
    EXPECT_EQ(Mode(), 0x03);
    EXPECT_EQ(seen.mode, 0xFF) << "no key was waited for";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pcx16FailureTest,
    ::testing::Values(FailureCase{"EgaAnd256Colours", AdapterKind::Ega, 8, 1, 0,
                                  "Ein 256-Farb-Bild kann dieses Programm auf einer EGA-Karte leider nicht zeigen!"},
                      FailureCase{"TwentyFourBits", AdapterKind::Vga, 8, 3, 0,
                                  "Nicht unterstütztes PCX-Format: 8 Bit pro Pixel, 3 Farbebenen!"},
                      FailureCase{"ShortHeader", AdapterKind::Vga, 1, 4, 100,
                                  "Fehler beim Lesen von @\nProgramm abgebrochen!"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Rows after the end of the data show colour 0, not what the last full
// block of the input buffer held.
TEST_F(Pcx16Test, DataThatEndsEarlyReadsAsZeros) {
    Start(AdapterKind::Vga);
    uint8_t colours[48];
    std::fill(std::begin(colours), std::end(colours), 255);
    colours[0] = colours[1] = colours[2] = 0;
    std::vector<std::vector<uint8_t>> pixels(480, std::vector<uint8_t>(640, 15));
    std::vector<uint8_t> file = Picture16(pixels, colours);
    file.resize(128 + 4097 + 1000);
    EXPECT_EQ(View(Write(file)), 0) << errorText;
    EXPECT_EQ(seen.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(seen.At(100, 479), 0x000000u);
}

// A plane row the heap cannot hold a row of pixels for is the heap's stop,
// and the stop handler puts the card back in text.
TEST_F(Pcx16Test, RowTooLongForTheHeapIsTheHeapStopWithTheModeRestored) {
    Start(AdapterKind::Hercules, 64);
    PcxFields f;
    f.bitsPerPixel = 1;
    f.nPlanes = 4;
    f.yMax = 1;
    f.bytesPerLine = 60000;
    EXPECT_EQ(View(Write(PcxFile(f, std::vector<uint8_t>(16, 0)))), 203);
    EXPECT_EQ(Mode(), 0x07);
    EXPECT_TRUE(VgaIsTextMode());
}

}  // namespace
