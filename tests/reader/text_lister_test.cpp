// The text lister on the headless host: what it shows of a file, where it
// scrolls to at the ends, lines, tabs and bells, the mouse, the state it
// leaves, and its failures.
#include "reader/viewers/text_lister.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/common/capture.h"
#include "machine/bios/bios_data.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse/mouse.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/runtime.h"
#include "platform/console/console.h"
#include "reader/shell/article_text_mode.h"
#include "tests/reader/headless_run.h"

namespace {

// The file that ListerProgram shows and the tests write.
const char* const kArticle = "art.txt";

// The lister as the menu opens it; afterwards a key, so that the script
// can look at what the lister left.
void ListerProgram() {
    // The setup runs in the same order as in ListTextFile's other caller. The final ReadKey keeps
    // the program alive until the trailing "key x" of RunLister.
    InitConsole();
    ConsoleTextMode();
    SetArticleTextMode();
    ListTextFile(kArticle, TextAttribute());
    ReadKey();
}

std::string NumberedLines(int count) {
    std::string text;
    char line[32];
    for (int i = 1; i <= count; ++i) {
        // The zero padding keeps string order equal to number order up to 999, which the EXPECT_LT
        // and EXPECT_GT comparisons of top lines depend on.
        std::snprintf(line, sizeof line, "Zeile %03d\r\n", i);
        text += line;
    }
    return text;
}

struct ListerRun {
    TempDir dir{"lister"};
    RunResult result;
    std::vector<std::string> Screen(const std::string& name) const { return Lines(ReadText(dir / name)); }
};

// Writes the article, runs the lister with the script and a final Escape
// and key, and keeps the dumps.
void RunLister(ListerRun& run, const std::string& article, const std::string& script,
               const std::vector<std::string>& flags = {}) {
    // Binary mode keeps the CRLF line ends as written.
    std::ofstream(run.dir / kArticle, std::ios::binary) << article;
    run.result =
        RunHeadless(run.dir.path, "wait 300\n" + script + "\nkey Escape\nwait 100\nkey x\n", ListerProgram, flags);
}

// The first cell of the bar (a block, three bytes of UTF-8) and the indicator.
std::string Indicator(const std::vector<std::string>& screen) { return screen.at(24).substr(0, 11); }

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

struct ScrollCase {
    const char* name;
    int lines;
    const char* keys;
    const char* topRow;   // what row 1 shows afterwards
    const char* percent;  // the indicator, as "   0 %  "
};

class ListerScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ListerScrollTest, StopsAtTheEndsOfTheText) {
    const ScrollCase& c = GetParam();
    ListerRun run;
    // An empty key list only takes the dump.
    std::string script = c.keys[0] ? std::string("key ") + c.keys + "\nwait 100\n" : "";
    RunLister(run, NumberedLines(c.lines), script + "text after.txt");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.errorText;
    std::vector<std::string> screen = run.Screen("after.txt");
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[0], c.topRow);
    EXPECT_EQ(Indicator(screen), std::string("█") + c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ListerScrollTest,
    ::testing::Values(ScrollCase{"TwentyFourLinesNeverScroll", 24, "Down PageDown End", "Zeile 001", "   0 %  "},
                      ScrollCase{"TwentyFiveLinesOneDown", 25, "Down", "Zeile 002", " 100 %  "},
                      ScrollCase{"TwentyFiveLinesPageDownMovesOne", 25, "PageDown", "Zeile 002", " 100 %  "},
                      ScrollCase{"EndShowsTheLastLineOnRow24", 30, "End", "Zeile 007", " 100 %  "},
                      ScrollCase{"UpFromTheEnd", 30, "End Up", "Zeile 006", "  83 %  "},
                      ScrollCase{"PageUpStopsAtTheTop", 80, "PageDown PageDown PageUp PageUp PageUp", "Zeile 001",
                                 "   0 %  "},
                      ScrollCase{"HomeAfterPageDown", 80, "PageDown Home", "Zeile 001", "   0 %  "},
                      ScrollCase{"NothingMovesAtTheTop", 30, "Up Home PageUp Left", "Zeile 001", "   0 %  "},
                      ScrollCase{"OneLine", 1, "Down End", "Zeile 001", "   0 %  "},
                      ScrollCase{"EmptyFile", 0, "Down End PageDown Right", "", "   0 %  "}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The bar has 1 + 8 + 60 + 10 + 1 = 80 cells: a block, the indicator, 60 blocks, "ESC - Ende" and
// a closing block.
TEST(ListerView, ShowsTwentyFourRowsAboveItsStatusBar) {
    ListerRun run;
    RunLister(run, NumberedLines(30), "text view.txt\nattrs view.attrs");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.errorText;
    std::vector<std::string> screen = run.Screen("view.txt");
    EXPECT_EQ(screen[23], "Zeile 024");
    EXPECT_EQ(screen[24], "█   0 %  " + Repeat("█", 60) + "ESC - Ende█");
    std::vector<std::string> attrs = run.Screen("view.attrs");
    EXPECT_EQ(attrs[0].substr(0, 4), "1E1E");
    // Cell 1 and 80 of the bar keep the body's colours; the indicator and
    // "ESC - Ende" are written with the nibbles swapped.
    EXPECT_EQ(attrs[24].substr(0, 2), "1E");
    // Two hex digits per cell: characters 2 to 17 are cells 2 to 9, the indicator.
    EXPECT_EQ(attrs[24].substr(2, 16), "E1E1E1E1E1E1E1E1");
    // Character 138 starts cell 70, so this covers cells 70 to 79, the text "ESC - Ende".
    EXPECT_EQ(attrs[24].substr(138, 20), "E1E1E1E1E1E1E1E1E1E1");
    EXPECT_EQ(attrs[24].substr(158, 2), "1E");
    // The dump has a line after the 25 rows, and it has to contain "hidden".
    EXPECT_NE(attrs[25].find("hidden"), std::string::npos);
}

TEST(ListerLines, CutsLongLinesExpandsTabsAndSilencesBells) {
    std::string wide;
    for (int i = 1; i <= 230; ++i) wide += static_cast<char>('0' + i % 10);
    wide[179] = 'X';  // character 180
    wide[199] = 'Y';  // character 200, the last one kept
    std::string article = wide + "\r\n" + "a\tb\r\n" + std::string(300, 'l') + "\r\nnach der langen\r\n" +
                          "Glocke\x07hier\r\n" + std::string(252, 't') + "\t\tEnde\r\n";
    std::string rights = "key";
    for (int i = 0; i < 180; ++i) rights += " Right";  // one more than needed: 180 is the limit
    ListerRun run;
    RunLister(run, article, "text left.txt\n" + rights + "\nwait 100\ntext right.txt");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.errorText;
    std::vector<std::string> left = run.Screen("left.txt"), right = run.Screen("right.txt");
    EXPECT_EQ(left[0], wide.substr(0, 79));
    // The tab moves b to the ninth column after a.
    EXPECT_EQ(left[1], "a        b");
    EXPECT_EQ(left[3], "nach der langen") << "the rest of a line past 255 characters is skipped with it";
    // The bell character is shown as a space.
    EXPECT_EQ(left[4], "Glocke hier");
    // At the last horizontal position the row shows characters 180 to 200: 21 characters, from X
    // to Y.
    EXPECT_EQ(right[0], wide.substr(179, 21));
    EXPECT_EQ(right[0].front(), 'X');
    EXPECT_EQ(right[0].back(), 'Y');
    EXPECT_EQ(right[5], std::string(21, 't')) << "tabs past the 255th character are dropped";
}

TEST(ListerMouse, LeftButtonScrollsFromTheEdgesAndTheRightButtonLeaves) {
    ListerRun run;
    std::string script =
        "key End\nwait 100\n"
        "mouse 300 88\npress left\nwait 40\nrelease left\nwait 50\ntext middle.txt\n"  // row 12
        "mouse 300 32\npress left\nwait 15\nrelease left\nwait 50\ntext top.txt\n"     // row 5
        "mouse 300 150\npress right\nwait 40\nrelease right\nwait 100\ntext left.txt\n";
    RunLister(run, NumberedLines(60), script);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.errorText;
    // Holding left on row 12 does not scroll.
    EXPECT_EQ(run.Screen("middle.txt")[0], "Zeile 037");
    std::string top = run.Screen("top.txt")[0];
    EXPECT_LT(top, "Zeile 037");
    // Holding on row 5 scrolls up, but only part of the way to the top.
    EXPECT_GT(top, "Zeile 001") << "a short hold scrolls a few lines, one a pass";
    EXPECT_TRUE(run.Screen("left.txt")[24].empty()) << "the lister was left";
}

TEST(ListerKeys, EscapeAsTheSecondCodeOfAnExtendedKeyLeaves) {
    ListerRun run;
    // The scan step gives Escape as the second code of an extended key.
    RunLister(run, NumberedLines(5), "scan 1B 00\nwait 100\ntext left.txt");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.errorText;
    EXPECT_TRUE(run.Screen("left.txt")[24].empty());
}

TEST(ListerMemory, AFileLargerThanTheHeapIsShownAsFarAsItWasRead) {
    ListerRun run;
    // With --heap=16 only part of the 400 lines fits. End then reaches the last line read,
    // somewhere between 40 and 100, and the indicator shows 100 %.
    RunLister(run, NumberedLines(400), "key End\nwait 100\ntext end.txt", {"--heap=16"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.errorText;
    std::vector<std::string> screen = run.Screen("end.txt");
    EXPECT_LT(screen[23], "Zeile 100");
    EXPECT_GT(screen[23], "Zeile 040");
    EXPECT_EQ(Indicator(screen), "█ 100 %  ");
}

// Without the headless host: the machine stays for a look after the run.
class ListerMachineTest : public ::testing::Test {
  protected:
    // The machine is built directly on the temporary directory, with no script, and stays until
    // TearDown, so its screen and BIOS data can be read after the run.
    void SetUp() override {
        MachineSettings settings;
        settings.drive = dir.path.string();
        CreateMachine(settings);
    }
    void TearDown() override { DestroyMachine(); }
    TempDir dir{"listerm"};
};

TEST_F(ListerMachineTest, AMissingFileIsTheRunTimesErrorStopAfterTheScreenWasSetUp) {
    // The runtime error's output on stderr is captured and thrown away, so it does not clutter the
    // test output.
    testing::internal::CaptureStderr();
    int exitCode = RunProgram(ListerProgram);
    testing::internal::GetCapturedStderr();
    // No article was written, so the open fails with runtime error 2. By then the bar with "ESC -
    // Ende" is already on the screen.
    EXPECT_EQ(exitCode, 2);
    EXPECT_EQ(LastStopMessage().substr(0, 16), "Runtime error 2 ");
    EXPECT_NE(TextScreenDump().find("ESC - Ende"), std::string::npos);
}

// Globals, because the lambda given to RunProgram cannot capture variables.
uint16_t cursorShapeAtEntry = 0;
uint8_t attributeAfterwards = 0;

TEST_F(ListerMachineTest, LeavesTheScreenAsItFoundIt) {
    std::ofstream(dir / kArticle) << NumberedLines(40);
    RunProgram([] {
        InitConsole();
        ConsoleTextMode();
        SetArticleTextMode();
        cursorShapeAtEntry = PeekWord(kBiosDataSegment, kBdaCursorShape);
        // Escape is queued before the call, so the lister leaves as soon as it reads a key.
        KeyboardPress(0x01, 27);  // Escape, waiting when the lister looks
        ListTextFile(kArticle, 0x1E);
        attributeAfterwards = TextAttribute();
    });
    // After the lister, the attribute, the blank 25-row screen, bit 0x20 of the mode-control byte,
    // the cursor shape and the hidden mouse pointer must all be as they were before it ran.
    EXPECT_EQ(attributeAfterwards, 0x1E);
    EXPECT_EQ(Lines(AttributeDump())[0], Repeat("1E", 80));
    EXPECT_EQ(TextScreenDump(), std::string(25, '\n'));
    EXPECT_NE(PeekByte(kBiosDataSegment, kBdaModeControl) & 0x20, 0) << "blinking again";
    EXPECT_EQ(PeekWord(kBiosDataSegment, kBdaCursorShape), cursorShapeAtEntry);
    EXPECT_FALSE(MousePointerState().visible);
}

}  // namespace
