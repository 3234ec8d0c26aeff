// The fault table: every data file of the issue missing, empty, cut inside
// its header, inside its data and one byte short, and with a wrong magic
// or tag where it has one, each opened the way a reader of the magazine
// opens it, in a copy of the built issue on the headless host. Each case
// ends with its message and exit code, or runs on and quits with 0. Then
// the charts result written to a full disk and refused by DOS, and the
// window closed in every screen state of the reader and of the intro.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "demo/demo.h"
#include "launcher/launcher.h"
#include "machine/bios/bios_data.h"
#include "machine/core/clock.h"
#include "machine/machine.h"
#include "machine/pc_numbers.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/runtime.h"
#include "machine/runtime/stop.h"
#include "machine/sound/sound.h"
#include "machine/vga/fonts.h"
#include "reader/shell/reader.h"
#include "tests/platform/png_read.h"
#include "tests/reader/headless_run.h"

namespace fs = std::filesystem;

namespace {

// ---- how each file is reached ----------------------------------------------

const std::string kMenuUp = "wait 1500\n";
const std::string kQuit = "mouse 30 195\nclick left\nwait 500\n";
const std::string kOpenArticle = "mouse 35 235\nclick left\nwait 800\n";
const std::string kOpenPicture256 = "mouse 325 255\nclick left\nwait 1500\n";
const std::string kOpenPicture16 = "mouse 150 195\nclick left\nwait 1000\nmouse 35 407\nclick left\nwait 3000\n";
const std::string kMusic1 = "mouse 598 195\nclick left\nwait 1000\n";
const std::string kOpenCharts = "mouse 400 195\nclick left\nwait 1500\n";

// Cells of the charts dialog's main window, as a reader clicks them.
std::string ClickCell(int column, int row) {
    return "mouse " + std::to_string((column + 1) * 8 + 4) + " " + std::to_string(row * 8 + 4) +
           "\nclick left\nwait 100\n";
}
const std::string kChartsSave = ClickCell(12, 2);
const std::string kChartsEnde = ClickCell(66, 2);
std::string Type(const std::string& text) { return "type \"" + text + "\"\nkey Enter\nwait 100\n"; }

// The intro: the sound question answered, and two keys typed early that
// wait for the flight (it ends at once) and scene 4 (it ends after one
// frame); the closing picture is up from about 103 s on.
const std::string kSilentIntro = "wait 100\nkey n\n";
const std::string kIntroWithMusic = "wait 100\nkey y\n";
const std::string kDuringFlight = "wait 103000\n";
const std::string kToTheClosingPicture = "wait 2000\nkey a b\n" + kDuringFlight + "wait 2000\n";
const std::string kSceneShot = "shot scene.png\ntext state.txt\nclose\n";

enum class Reach {
    StartScreen,
    Menu,
    Article,
    Picture256,
    Picture16,
    Music,
    Charts,
    Font,
    Terrain,
    FlightPath,
    TitlePicture,
    SlidePicture,
    PanPicture,
    ClosingPicture,
    IntroMusic
};

struct Route {
    const char* file;
    std::string script;
    void (*body)();
};

Route RouteTo(Reach reach) {
    switch (reach) {
        case Reach::StartScreen: return {"kv8start.scr", "wait 300\nkey 2\nwait 300\n", RunLauncher};
        case Reach::Menu: return {"KV8Menu.PCX", kMenuUp + kQuit, RunReader};
        case Reach::Article:
            return {"vorwuerg.bmt", kMenuUp + kOpenArticle + "key Escape\nwait 1500\n" + kQuit, RunReader};
        case Reach::Picture256:
            return {"wozu.pcx", kMenuUp + kOpenPicture256 + "key Space\nwait 1500\n" + kQuit, RunReader};
        case Reach::Picture16:
            return {"imwald.pcx", kMenuUp + kOpenPicture16 + "key Space\nwait 1500\n" + kQuit, RunReader};
        case Reach::Music: return {"mod1.mod", kMenuUp + kMusic1 + "wait 1000\n" + kQuit, RunReader};
        case Reach::Charts:
            return {"charts.txt", kMenuUp + kOpenCharts + kChartsEnde + "wait 1500\n" + kQuit, RunReader};
        case Reach::Font: return {"5x6.fon", kSilentIntro + "wait 8000\n" + kSceneShot, RunDemo};
        case Reach::Terrain: return {"terrain.dat", kSilentIntro + kToTheClosingPicture + kSceneShot, RunDemo};
        case Reach::FlightPath: return {"terrain.shw", kSilentIntro + kToTheClosingPicture + kSceneShot, RunDemo};
        case Reach::TitlePicture: return {"kv8demo.000", kSilentIntro + "wait 1000\n" + kSceneShot, RunDemo};
        case Reach::SlidePicture: return {"kv8demo.002", kSilentIntro + "wait 10500\n" + kSceneShot, RunDemo};
        case Reach::PanPicture: return {"kv8demo.003", kSilentIntro + kToTheClosingPicture + kSceneShot, RunDemo};
        case Reach::ClosingPicture: return {"kv8troen.d", kSilentIntro + kToTheClosingPicture + kSceneShot, RunDemo};
        case Reach::IntroMusic: return {"mod1.mod", kIntroWithMusic + "wait 3000\n" + kSceneShot, RunDemo};
    }
    return {};
}

// ---- what is done to the file --------------------------------------------

// OtherCut: the file replaced by another file of the issue, cut at `at`.
// LowerTag: the first place of the tag in `bytes` written in lower case.
enum class Damage { Missing, Empty, CutAt, CutShortBy, Patch, OtherCut, LowerTag };

struct FaultCase {
    const char* name;
    Reach reach;
    Damage damage;
    long at = 0;             // CutAt: the size kept; CutShortBy: bytes taken off; Patch: where
    std::string bytes = "";  // Patch: what goes there (a negative at counts from the end); OtherCut: the file
    int exitCode = 0;
    const char* message = "";  // on standard error (UTF-8); empty: quits normally
    int endMode = -1;          // the BIOS video mode after the stop handlers, when it matters
    bool dark = false;         // the scene's shot is black: the picture was not shown
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

void DamageFile(const fs::path& path, const FaultCase& c) {
    if (c.damage == Damage::Missing) {
        fs::remove(path);
        return;
    }
    std::string bytes = ReadText(c.damage == Damage::OtherCut ? path.parent_path() / c.bytes : path);
    switch (c.damage) {
        case Damage::Empty: bytes.clear(); break;
        case Damage::CutAt:
        case Damage::OtherCut: bytes.resize(static_cast<size_t>(c.at)); break;
        case Damage::CutShortBy: bytes.resize(bytes.size() - static_cast<size_t>(c.at)); break;
        case Damage::Patch: {
            size_t at = c.at < 0 ? bytes.size() - static_cast<size_t>(-c.at) : static_cast<size_t>(c.at);
            bytes.replace(at, c.bytes.size(), c.bytes);
            break;
        }
        case Damage::LowerTag: {
            size_t at = bytes.find(c.bytes);
            ASSERT_NE(at, std::string::npos) << c.bytes;
            for (size_t k = 0; k < c.bytes.size(); ++k) bytes[at + k] = static_cast<char>(std::tolower(bytes[at + k]));
            break;
        }
        case Damage::Missing: break;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What the machine is left with once the program has ended, its stop
// handlers and the close included: the body runs as a program started by
// one of the test's own, which looks at the machine when its child is done.
struct EndState {
    bool recorded = false;
    InterruptHandler timerAtStart = nullptr, timerAtEnd = nullptr;
    uint8_t videoMode = 0;
    bool blink = false;    // attribute bit 7 blinks (not a bright background)
    bool romFont = false;  // the adapter's own character set is loaded
    int samplesAfter = 0;  // sound samples any device made after the end
};
EndState endState;
void (*observedBody)() = nullptr;

void CountSample(int, uint8_t, uint64_t) { ++endState.samplesAfter; }

// Through the ports, as a program would: the attribute controller's mode
// register, then plane 2, where the character set lies in text mode.
void RecordAdapter() {
    if (CurrentSettings().adapter != AdapterKind::Vga) return;
    PortIn(0x3DA);         // the attribute flip-flop back to "index"
    PortOut(0x3C0, 0x30);  // the mode control register, palette left to the display
    endState.blink = (PortIn(0x3C1) & 0x08) != 0;
    PortOut(0x3C4, 0x04);  // sequencer memory mode: sequential, no odd/even
    PortOut(0x3C5, 0x06);
    PortOut(0x3CE, 0x05);  // read mode 0, no odd/even
    PortOut(0x3CF, 0x00);
    PortOut(0x3CE, 0x06);  // A000h, 64 KiB, graphics
    PortOut(0x3CF, 0x05);
    PortOut(0x3CE, 0x04);  // read plane 2
    PortOut(0x3CF, 0x02);
    endState.romFont = true;
    for (int glyph = 0; glyph < 256 && endState.romFont; ++glyph)
        for (int row = 0; row < 16; ++row)
            if (PeekByte(kGraphicsSegment, static_cast<uint16_t>(glyph * 32 + row)) != kFont8x16[glyph * 16 + row])
                endState.romFont = false;
}

void ObservedProgram() {
    endState = EndState{};
    endState.timerAtStart = GetIntVec(kTimerInterrupt);
    int exitCode = RunProgram("observed", observedBody);
    endState.recorded = true;
    endState.timerAtEnd = GetIntVec(kTimerInterrupt);
    endState.videoMode = PeekByte(kBiosDataSegment, kBdaVideoMode);
    SetSoundSink(CountSample);
    RunFor(200'000'000);
    SetSoundSink(nullptr);
    RecordAdapter();
    if (exitCode != 0) StopProgram(exitCode);
}

RunResult RunObserved(const fs::path& dir, const std::string& script, void (*body)(),
                      const std::vector<std::string>& flags = {}) {
    observedBody = body;
    return RunHeadless(dir, script, ObservedProgram, flags);
}

bool AllBlack(const fs::path& shot) {
    PngImage image;
    if (!ReadPng(shot.string(), image)) return false;
    for (uint32_t pixel : image.pixels)
        if (pixel != 0) return false;
    return true;
}

class FaultTableTest : public ::testing::TestWithParam<FaultCase> {
  protected:
    void SetUp() override { CopyIssueFiles(dir.path); }
    TempDir dir{"faults"};
};

TEST_P(FaultTableTest, EndsWithItsMessageAndExitCode) {
    const FaultCase& c = GetParam();
    Route route = RouteTo(c.reach);
    DamageFile(dir / route.file, c);
    RunResult result = RunObserved(dir.path, route.script, route.body);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errorText;
    ASSERT_TRUE(endState.recorded);
    EXPECT_EQ(endState.timerAtEnd, endState.timerAtStart) << "the music outlived the program";
    if (c.endMode >= 0) {
        EXPECT_EQ(endState.videoMode, c.endMode) << "the mode the stop handlers leave";
    }
    if (c.dark) {
        EXPECT_TRUE(AllBlack(dir / "scene.png")) << "a picture showed";
    }
    if (*c.message) {
        EXPECT_NE(result.errorText.find(c.message), std::string::npos) << result.errorText;
    } else {
        EXPECT_EQ(result.errorText.find("Runtime error"), std::string::npos) << result.errorText;
    }
}

const char* const kReadPastEnd = "Runtime error 100 at ";
const char* const kNotFound = "Runtime error 2 at ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(StartScreen, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::StartScreen, Damage::Missing, 0, "", 2, "Datei nicht gefunden"},
    FaultCase{"Empty", Reach::StartScreen, Damage::Empty, 0, "", 12, "Falscher Dateimodus"},
    FaultCase{"CutInHeader", Reach::StartScreen, Damage::CutAt, 3, "", 12, "Falscher Dateimodus"},
    FaultCase{"CutInImage", Reach::StartScreen, Damage::CutAt, 1000, "", 12, "Falscher Dateimodus"},
    FaultCase{"OneByteShort", Reach::StartScreen, Damage::CutShortBy, 1, "", 12, "Falscher Dateimodus"},
    FaultCase{"OtherIdentificationByte", Reach::StartScreen, Damage::Patch, 0, std::string(1, '\0'), 0, ""},
    FaultCase{"TargetIsTheKeyboardBuffer", Reach::StartScreen, Damage::Patch, 1, std::string("\x40\x00\x1c\x00", 4),
              9, "Speicheradresse außerhalb des Bildschirmspeichers"},
    FaultCase{"TargetIsTheShiftFlags", Reach::StartScreen, Damage::Patch, 1, std::string("\x40\x00\x17\x00", 4),
              9, "Speicheradresse außerhalb des Bildschirmspeichers"},
    FaultCase{"TargetRunsPastTheTextScreen", Reach::StartScreen, Damage::Patch, 3, std::string("\x00\x7f", 2),
              9, "Speicheradresse außerhalb des Bildschirmspeichers"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(MenuBackground, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::Menu, Damage::Missing, 0, "", 1, "Lesefehler in Datei: KV8Menu.PCX"},
    FaultCase{"Empty", Reach::Menu, Damage::Empty, 0, "", 100, kReadPastEnd},
    FaultCase{"CutInHeader", Reach::Menu, Damage::CutAt, 60, "", 100, kReadPastEnd},
    FaultCase{"CutInData", Reach::Menu, Damage::CutAt, 20000, "", 0, ""},
    FaultCase{"OneByteShort", Reach::Menu, Damage::CutShortBy, 1, "", 0, ""},
    FaultCase{"OtherManufacturer", Reach::Menu, Damage::Patch, 0, std::string(1, '\0'), 0, ""},
    FaultCase{"FivePlanes", Reach::Menu, Damage::Patch, 65, "\x05", 1,
              "Nicht unterstütztes Bildformat in Datei: KV8Menu.PCX"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(Picture256, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::Picture256, Damage::Missing, 0, "", 1, "Lesefehler in Datei: wozu.pcx"},
    FaultCase{"Empty", Reach::Picture256, Damage::Empty, 0, "", 100, kReadPastEnd},
    FaultCase{"CutInHeader", Reach::Picture256, Damage::CutAt, 60, "", 100, kReadPastEnd},
    FaultCase{"ShorterThanThePaletteArea", Reach::Picture256, Damage::CutAt, 768, "", 100, kReadPastEnd},
    FaultCase{"CutInData", Reach::Picture256, Damage::CutAt, 9000, "", 0, ""},
    FaultCase{"OneByteShort", Reach::Picture256, Damage::CutShortBy, 1, "", 0, ""},
    FaultCase{"NoPaletteMarker", Reach::Picture256, Damage::Patch, -769, std::string(1, '\0'), 0, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(Picture16, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::Picture16, Damage::Missing, 0, "", 2, kNotFound},
    FaultCase{"Empty", Reach::Picture16, Damage::Empty, 0, "", 1, "Fehler beim Lesen von imwald.pcx"},
    FaultCase{"CutInHeader", Reach::Picture16, Damage::CutAt, 60, "", 1, "Programm abgebrochen!"},
    FaultCase{"CutInData", Reach::Picture16, Damage::CutAt, 9000, "", 0, ""},
    FaultCase{"OneByteShort", Reach::Picture16, Damage::CutShortBy, 1, "", 0, ""},
    FaultCase{"ThreePlanes", Reach::Picture16, Damage::Patch, 65, "\x03", 1,
              "Nicht unterstütztes PCX-Format: 1 Bit pro Pixel, 3 Farbebenen!"},
    FaultCase{"A256ColourOneShorterThanItsPalette", Reach::Picture16, Damage::OtherCut, 700, "wozu.pcx", 100,
              kReadPastEnd, 0x12}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(TextArticle, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::Article, Damage::Missing, 0, "", 2, kNotFound},
    FaultCase{"Empty", Reach::Article, Damage::Empty, 0, "", 0, ""},
    FaultCase{"CutInFirstLine", Reach::Article, Damage::CutAt, 5, "", 0, ""},
    FaultCase{"CutInTheMiddle", Reach::Article, Damage::CutAt, 2001, "", 0, ""},
    FaultCase{"OneByteShort", Reach::Article, Damage::CutShortBy, 1, "", 0, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A module that cannot be loaded plays nothing and says nothing.
INSTANTIATE_TEST_SUITE_P(Module, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::Music, Damage::Missing, 0, "", 0, ""},
    FaultCase{"Empty", Reach::Music, Damage::Empty, 0, "", 0, ""},
    FaultCase{"CutInHeader", Reach::Music, Damage::CutAt, 500, "", 0, ""},
    FaultCase{"CutInPatterns", Reach::Music, Damage::CutAt, 2000, "", 0, ""},
    FaultCase{"CutInSamples", Reach::Music, Damage::CutShortBy, 5000, "", 0, ""},
    FaultCase{"OneByteShort", Reach::Music, Damage::CutShortBy, 1, "", 0, ""},
    FaultCase{"OtherSignature", Reach::Music, Damage::Patch, 1080, "XY!Z", 0, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(ChartsList, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::Charts, Damage::Missing, 0, "", 2, kNotFound},
    FaultCase{"Empty", Reach::Charts, Damage::Empty, 0, "", 0, ""},
    FaultCase{"CutInFirstLine", Reach::Charts, Damage::CutAt, 4, "", 0, ""},
    FaultCase{"CutInTheMiddle", Reach::Charts, Damage::CutAt, 1501, "", 0, ""},
    FaultCase{"OneByteShort", Reach::Charts, Damage::CutShortBy, 1, "", 0, ""},
    FaultCase{"NoHeaderMark", Reach::Charts, Damage::Patch, 0, "X", 0, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The intro: a file it must read whole ends it with the run-time error
// after its exit handler has put text mode back; a picture it cannot
// decode leaves its scene black, and a module it cannot load leaves it
// silent. Those run on until the script closes the window.
constexpr int kText = 0x03;

INSTANTIATE_TEST_SUITE_P(IntroFont, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::Font, Damage::Missing, 0, "", 2, kNotFound, kText},
    FaultCase{"Empty", Reach::Font, Damage::Empty, 0, "", 100, kReadPastEnd, kText},
    FaultCase{"CutInTheSizes", Reach::Font, Damage::CutAt, 3, "", 100, kReadPastEnd, kText},
    FaultCase{"CutInTheGlyphs", Reach::Font, Damage::CutAt, 2000, "", 100, kReadPastEnd, kText},
    FaultCase{"OneByteShort", Reach::Font, Damage::CutShortBy, 1, "", 100, kReadPastEnd, kText}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(IntroHeightMap, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::Terrain, Damage::Missing, 0, "", 2, kNotFound, kText},
    FaultCase{"Empty", Reach::Terrain, Damage::Empty, 0, "", 100, kReadPastEnd, kText},
    FaultCase{"CutInTheMap", Reach::Terrain, Damage::CutAt, 30000, "", 100, kReadPastEnd, kText},
    FaultCase{"CutInThePalette", Reach::Terrain, Damage::CutAt, 65025 + 100, "", 100, kReadPastEnd, kText},
    FaultCase{"OneByteShort", Reach::Terrain, Damage::CutShortBy, 1, "", 100, kReadPastEnd, kText}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(IntroFlightPath, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::FlightPath, Damage::Missing, 0, "", 2, kNotFound, kText},
    FaultCase{"Empty", Reach::FlightPath, Damage::Empty, 0, "", 0, "", kText},
    FaultCase{"CutInTheFirstRecord", Reach::FlightPath, Damage::CutAt, 3, "", 100, kReadPastEnd, kText},
    FaultCase{"CutInTheMiddle", Reach::FlightPath, Damage::CutAt, 4001, "", 100, kReadPastEnd, kText},
    FaultCase{"OneByteShort", Reach::FlightPath, Damage::CutShortBy, 1, "", 100, kReadPastEnd, kText}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(IntroPictures, FaultTableTest, ::testing::Values(
    FaultCase{"TitleMissing", Reach::TitlePicture, Damage::Missing, 0, "", 2, kNotFound, kText},
    FaultCase{"TitleEmpty", Reach::TitlePicture, Damage::Empty, 0, "", 0, "", kText, true},
    FaultCase{"TitleCutInTheHeader", Reach::TitlePicture, Damage::CutAt, 20, "", 0, "", kText, true},
    FaultCase{"TitleCutInTheColourMap", Reach::TitlePicture, Damage::CutAt, 400, "", 0, "", kText, true},
    FaultCase{"TitleCutInTheBody", Reach::TitlePicture, Damage::CutAt, 3000, "", 0, "", kText},
    FaultCase{"TitleOneByteShort", Reach::TitlePicture, Damage::CutShortBy, 1, "", 0, "", kText},
    FaultCase{"TitleOtherFormTag", Reach::TitlePicture, Damage::Patch, 0, "XORM", 0, "", kText, true},
    FaultCase{"TitleBodyTagInLowerCase", Reach::TitlePicture, Damage::LowerTag, 0, "BODY", 0, "", kText, true},
    FaultCase{"SlideMissing", Reach::SlidePicture, Damage::Missing, 0, "", 2, kNotFound, kText},
    FaultCase{"PanningMissing", Reach::PanPicture, Damage::Missing, 0, "", 2, kNotFound, kText},
    FaultCase{"ClosingMissing", Reach::ClosingPicture, Damage::Missing, 0, "", 2, kNotFound, kText},
    FaultCase{"ClosingColourMapTagInLowerCase", Reach::ClosingPicture, Damage::LowerTag, 0, "CMAP", 0, "", kText,
              true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(IntroModule, FaultTableTest, ::testing::Values(
    FaultCase{"Missing", Reach::IntroMusic, Damage::Missing, 0, "", 0, "", kText},
    FaultCase{"Empty", Reach::IntroMusic, Damage::Empty, 0, "", 0, "", kText},
    FaultCase{"CutInHeader", Reach::IntroMusic, Damage::CutAt, 500, "", 0, "", kText},
    FaultCase{"OneByteShort", Reach::IntroMusic, Damage::CutShortBy, 1, "", 0, "", kText},
    FaultCase{"OtherSignature", Reach::IntroMusic, Damage::Patch, 1080, "XY!Z", 0, "", kText}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
// clang-format on

// The result written where DOS refuses it: the name window comes back with
// the reason above its field, nothing half written is left, the votes stay
// and the reader goes on.
struct ResultFault {
    const char* name;
    int dosError;
    const char* shown;
};

void PrintTo(const ResultFault& c, std::ostream* out) { *out << c.name; }

class ChartsResultFaultTest : public ::testing::TestWithParam<ResultFault> {
  protected:
    void SetUp() override { CopyIssueFiles(dir.path); }
    TempDir dir{"faultsw"};
};

const ResultFault* resultFault = nullptr;

void ReaderWithWriteFault() {
    InjectFileFault("wahl.txt", FileOperation::Write, 1, resultFault->dosError);
    RunReader();
}

TEST_P(ChartsResultFaultTest, SaysWhyAndTheReaderGoesOn) {
    resultFault = &GetParam();
    std::string script = kMenuUp + kOpenCharts + kChartsSave + Type("wahl.txt") + Type("Anna") + "text refused.txt\n" +
                         Type("gut.txt") + Type("Anna") + kChartsEnde + "wait 1500\n" + kQuit;
    RunResult result = RunObserved(dir.path, script, ReaderWithWriteFault);
    EXPECT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_NE(ReadText(dir / "refused.txt").find(resultFault->shown), std::string::npos)
        << ReadText(dir / "refused.txt");
    EXPECT_FALSE(fs::exists(dir / "wahl.txt")) << "a half-written result is removed";
    EXPECT_NE(ReadText(dir / "gut.txt").find("Hier sind die Charts von Anna"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faults, ChartsResultFaultTest,
                         ::testing::Values(ResultFault{"DiskFull", 101,
                                                       "Fehler 101: Schreibfehler (Datenträger voll?)"},
                                           ResultFault{"WriteRefused", 5, "Fehler 5: Zugriff verweigert"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The window closed (the headless script's close stands for it: both
// hosts end the run through the same stop) in every screen state, with the
// music playing: the stop handlers take the music off the timer, the
// adapter is back in the mode the run began in, with its own character set
// and blinking, and the exit code is 0.
struct CloseCase {
    const char* name;
    void (*body)();
    std::string reach;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseTest : public ::testing::TestWithParam<CloseCase> {
  protected:
    void SetUp() override { CopyIssueFiles(dir.path); }
    TempDir dir{"faultsc"};
};

TEST_P(CloseTest, EndsCleanlyWithTheMusicStoppedAndTheAdapterRestored) {
    const CloseCase& c = GetParam();
    // A 256-colour picture in the 16-colour viewer's slot: its mode differs
    // from the menu's, so the viewer's restore can be seen.
    fs::copy_file(dir / "wozu.pcx", dir / "imwald.pcx", fs::copy_options::overwrite_existing);
    std::string script = c.reach + "text state.txt\nclose\nwait 3000\ntext never.txt\n";
    RunResult result = RunObserved(dir.path, script, c.body);
    EXPECT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_TRUE(fs::exists(dir / "state.txt"));
    EXPECT_FALSE(fs::exists(dir / "never.txt")) << "the run went on after the close";
    ASSERT_TRUE(endState.recorded);
    EXPECT_EQ(endState.timerAtEnd, endState.timerAtStart) << "the music outlived the program";
    EXPECT_EQ(endState.samplesAfter, 0) << "a sound device still plays";
    EXPECT_EQ(endState.videoMode, 0x03);
    EXPECT_TRUE(endState.blink) << "bright backgrounds left on";
    EXPECT_TRUE(endState.romFont) << "the article font left loaded";
    EXPECT_EQ(result.errorText.find("Runtime error"), std::string::npos) << result.errorText;
}

const std::string kReaderMusic = kMenuUp + kMusic1;

INSTANTIATE_TEST_SUITE_P(Reader, CloseTest,
                         ::testing::Values(CloseCase{"Menu", RunReader, kReaderMusic},
                                           CloseCase{"Lister", RunReader, kReaderMusic + kOpenArticle},
                                           CloseCase{"Picture256", RunReader, kReaderMusic + kOpenPicture256},
                                           CloseCase{"Picture16", RunReader, kReaderMusic + kOpenPicture16},
                                           CloseCase{"ChartsDialog", RunReader, kReaderMusic + kOpenCharts}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Intro, CloseTest,
    ::testing::Values(CloseCase{"SoundQuestion", RunDemo, "wait 100\n"},
                      CloseCase{"Title", RunDemo, kIntroWithMusic + "wait 3000\n"},
                      CloseCase{"Scroller", RunDemo, kIntroWithMusic + "wait 30000\n"},
                      CloseCase{"Flight", RunDemo, kIntroWithMusic + kDuringFlight},
                      CloseCase{"Panning", RunDemo, kIntroWithMusic + kDuringFlight + "key a\nwait 1500\n"},
                      CloseCase{"ClosingPicture", RunDemo,
                                kIntroWithMusic + kDuringFlight + "key a\nwait 1500\nkey b\nwait 500\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
