// The fault table: every data file of the issue missing, empty, cut inside
// its header, inside its data and one byte short, and with a wrong magic
// or tag where it has one, each opened the way a reader of the magazine
// opens it, in a copy of the built issue on the headless host. Each case
// ends with its message and exit code, or runs on and quits with 0. Then
// the charts result written to a full disk and refused by DOS, and the
// window closed in every screen state of the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "launcher/launcher.h"
#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "machine/pc_numbers.h"
#include "machine/runtime/runtime.h"
#include "reader/shell/reader.h"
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

enum class Reach { StartScreen, Menu, Article, Picture256, Picture16, Music, Charts };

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
    }
    return {};
}

// ---- what is done to the file --------------------------------------------

// OtherCut: the file replaced by another file of the issue, cut at `at`.
enum class Damage { Missing, Empty, CutAt, CutShortBy, Patch, OtherCut };

struct FaultCase {
    const char* name;
    Reach reach;
    Damage damage;
    long at = 0;             // CutAt: the size kept; CutShortBy: bytes taken off; Patch: where
    std::string bytes = "";  // Patch: what goes there (a negative at counts from the end); OtherCut: the file
    int exitCode = 0;
    const char* message = "";  // on standard error (UTF-8); empty: quits normally
    int endMode = -1;          // the BIOS video mode after the stop handlers, when it matters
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
        case Damage::Missing: break;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What the machine is left with once every stop handler has run: a
// handler added first runs last.
struct EndState {
    bool recorded = false;
    InterruptHandler timerAtStart = nullptr, timerAtEnd = nullptr;
    uint8_t videoMode = 0;
};
EndState endState;
void (*observedBody)() = nullptr;

void RecordEndState() {
    endState.recorded = true;
    endState.timerAtEnd = GetIntVec(kTimerInterrupt);
    endState.videoMode = PeekByte(kBiosDataSegment, kBdaVideoMode);
}

void ObservedProgram() {
    endState = EndState{};
    endState.timerAtStart = GetIntVec(kTimerInterrupt);
    AddStopHandler(RecordEndState);
    observedBody();
}

RunResult RunObserved(const fs::path& dir, const std::string& script, void (*body)()) {
    observedBody = body;
    return RunHeadless(dir, script, ObservedProgram);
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
        EXPECT_EQ(endState.videoMode, c.endMode) << "the mode of the viewer's entry";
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
// 16-colour viewer puts its entry mode back, and the exit code is 0.
struct CloseCase {
    const char* name;
    std::string reach;
    int endMode;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseTest : public ::testing::TestWithParam<CloseCase> {
  protected:
    void SetUp() override { CopyIssueFiles(dir.path); }
    TempDir dir{"faultsc"};
};

TEST_P(CloseTest, EndsCleanlyWithTheMusicStopped) {
    const CloseCase& c = GetParam();
    // A 256-colour picture in the 16-colour viewer's slot: its mode differs
    // from the menu's, so the viewer's restore can be seen.
    fs::copy_file(dir / "wozu.pcx", dir / "imwald.pcx", fs::copy_options::overwrite_existing);
    std::string script = kMenuUp + kMusic1 + c.reach + "text state.txt\nclose\nwait 3000\ntext never.txt\n";
    RunResult result = RunObserved(dir.path, script, RunReader);
    EXPECT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_TRUE(fs::exists(dir / "state.txt"));
    EXPECT_FALSE(fs::exists(dir / "never.txt")) << "the run went on after the close";
    ASSERT_TRUE(endState.recorded);
    EXPECT_EQ(endState.timerAtEnd, endState.timerAtStart) << "the music outlived the program";
    EXPECT_EQ(endState.videoMode, c.endMode);
    EXPECT_EQ(result.errorText.find("Runtime error"), std::string::npos) << result.errorText;
}

INSTANTIATE_TEST_SUITE_P(States, CloseTest,
                         ::testing::Values(CloseCase{"Menu", "", 0x12}, CloseCase{"Lister", kOpenArticle, 0x03},
                                           CloseCase{"Picture256", kOpenPicture256, 0x13},
                                           CloseCase{"Picture16", kOpenPicture16, 0x12},
                                           CloseCase{"ChartsDialog", kOpenCharts, 0x03}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
