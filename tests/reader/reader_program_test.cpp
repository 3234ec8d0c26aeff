// The reader end to end on the headless host, in a copy of the built
// issue: the menu as drawn, buttons and their bevels, keyboard and mouse
// navigation, the viewers and the ways the program ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "machine/runtime/files.h"
#include "reader/shell/reader.h"
#include "tests/platform/png_read.h"
#include "tests/reader/headless_run.h"
#include "tests/reader/pcx_fixture.h"

namespace fs = std::filesystem;

namespace {

// Every script starts with this wait, so that the reader has drawn its menu before any input
// arrives.
const char* const kWaitForMenu = "wait 1500\n";
// The runs that should succeed end with this click at (30, 195) and then expect exit code 0.
const char* const kQuitByButton = "mouse 30 195\nclick left\nwait 500\n";

// Each test gets its own temporary directory with a fresh copy of the issue files. menuColour
// holds the expected screenshot colour of each of the 16 menu colour indices.
class ReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CopyIssueFiles(dir.path);
        // Bytes 16 to 63 of a PCX header are the 16-colour palette, 16 RGB triples of 3 bytes
        // each, the same place PcxFile writes colorMap to.
        std::string header = ReadText(dir / "KV8Menu.PCX").substr(16, 48);
        for (int i = 0; i < 16; ++i) {
            // The cast goes through uint8_t first, so bytes of 0x80 and above do not sign-extend
            // into the upper bits.
            auto c = [&](int k) { return static_cast<uint32_t>(static_cast<uint8_t>(header[3 * i + k])); };
            // The colours go through the DAC so that they match the screenshots: a stored 0xAA
            // gives 42 six-bit steps and comes back as 0xAA.
            menuColour[i] = ThroughDac((c(0) << 16) | (c(1) << 8) | c(2));
        }
    }
    // The default body is the real reader. The failure tests pass ReaderWithFault instead.
    RunResult Run(const std::string& script, void (*body)() = RunReader) { return RunHeadless(dir.path, script, body); }
    PngImage Shot(const std::string& name) {
        PngImage image;
        // EXPECT is used rather than ASSERT, so a missing file is reported by name and the test
        // goes on with an empty image.
        EXPECT_TRUE(ReadPng((dir / name).string(), image)) << name;
        return image;
    }
    // How many pixels of the rectangle show the menu's colour index.
    int Count(const PngImage& image, int colour, int x1, int y1, int x2, int y2) {
        // Both corners are inclusive: (30, 260) to (39, 267) covers 10 × 8 = 80 pixels.
        int count = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) count += image.At(x, y) == menuColour[colour];
        return count;
    }
    // The selection bar exclusive-ors colour 4 into the white title area.
    bool BarAt(const PngImage& image, int page, int row, int column) {
        // Page 1 shifts the rows down by 5 pixels. For page 1, row 1, column 0 the bar's top is
        // 228 + 10 + 5 = 243 and its left edge is 43. The pixel above has to be plain white, which
        // proves the bar starts exactly on that line.
        int top = 228 + 10 * row + 5 * page, left = 43 + 290 * column;
        return image.At(left + 1, top) == menuColour[15 ^ 4] && image.At(left + 1, top - 1) == menuColour[15];
    }

    TempDir dir{"reader"};
    uint32_t menuColour[16] = {};
};

// Compares the size and every pixel.
bool SamePixels(const PngImage& a, const PngImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST_F(ReaderTest, MenuShowsTheTitleAreaEntriesAndTheBarOnTheFirstSlot) {
    RunResult result = Run(std::string(kWaitForMenu) + "shot menu.png\n" + kQuitByButton);
    EXPECT_EQ(result.exitCode, 0) << result.errorText;
    PngImage menu = Shot("menu.png");
    ASSERT_EQ(menu.width, 640);
    ASSERT_EQ(menu.height, 480);
    // Opposite corners of the title area are white.
    EXPECT_EQ(menu.At(3, 213), menuColour[15]);
    EXPECT_EQ(menu.At(636, 476), menuColour[15]);
    // The bullet of row 3, its pattern in colour 3 over black, its shadow.
    EXPECT_GT(Count(menu, 3, 30, 260, 39, 267), 10);
    EXPECT_GT(Count(menu, 0, 30, 260, 39, 267), 30);
    EXPECT_EQ(menu.At(41, 269), menuColour[0]);
    EXPECT_EQ(menu.At(40, 260), menuColour[15]);
    EXPECT_GT(Count(menu, 4, 45, 260, 250, 267), 100) << "the title in colour 4";
    EXPECT_GT(Count(menu, 1, 30, 245, 170, 252), 100) << "the heading in colour 1";
    EXPECT_TRUE(BarAt(menu, 0, 0, 0));
    // The bar ends at x 315: that pixel shows 15 ^ 4 = 11 and the next one plain white.
    EXPECT_EQ(menu.At(315, 238), menuColour[11]);
    EXPECT_EQ(menu.At(316, 238), menuColour[15]);
}

TEST_F(ReaderTest, TurnPageButtonShowsItsBevelWhilePressedAndTheOtherPage) {
    RunResult result = Run(std::string(kWaitForMenu) +
                           "shot before.png\nmouse 150 195\npress left\nwait 20\nshot pressed.png\n"
                           "release left\nwait 1000\nshot after.png\n" +
                           kQuitByButton);
    EXPECT_EQ(result.exitCode, 0) << result.errorText;
    PngImage before = Shot("before.png"), pressed = Shot("pressed.png"), after = Shot("after.png");
    // Frame (69, 184)-(306, 206): dark edge from below right, colour 7 below and right.
    uint32_t dark = before.At(307, 207);
    EXPECT_EQ(pressed.At(69, 184), dark);
    EXPECT_EQ(pressed.At(68, 183), dark);
    EXPECT_EQ(pressed.At(307, 190), menuColour[7]);
    EXPECT_EQ(pressed.At(100, 208), menuColour[7]);
    // Released: light edge from above left, black below and right.
    EXPECT_EQ(after.At(69, 184), before.At(68, 183));
    EXPECT_EQ(after.At(307, 190), menuColour[0]);
    EXPECT_EQ(after.At(100, 208), menuColour[0]);
    EXPECT_GT(Count(after, 1, 30, 230, 190, 237), 100) << "page 1 starts with a heading";
    EXPECT_EQ(Count(after, 3, 30, 230, 39, 237), 0) << "no bullet of page 0 survives";
    // Row 0 of page 1 is a heading, so the bar lands on row 1.
    EXPECT_TRUE(BarAt(after, 1, 1, 0));
}

TEST_F(ReaderTest, KeyboardMovesTheBarOverUsedCellsAndEnterOpensTheSlot) {
    // The first key after the menu was busy only wakes it (the flush
    // swallows it); a key pressed while the menu waits acts at once.
    std::string script = std::string(kWaitForMenu) +
                         "key PageDown PageDown\nwait 1000\nshot page1.png\n"
                         "key PageUp PageUp\nwait 1000\nshot page0.png\n"
                         "key Up Up\nwait 100\nshot up.png\n"
                         "key Down Down\nwait 100\nshot down.png\n"
                         "key Right\nwait 100\nshot right.png\n"
                         "type \"H\"\nwait 100\nshot capitalH.png\n"
                         "type \"Q\"\nwait 1000\n"
                         "key Right Right Up\nwait 100\nshot ende.png\n"
                         "key Ctrl+M\nwait 500\n";
    RunResult result = Run(script);
    // Ctrl+M gives the same code as Enter and opens the bar's slot, Ende!!!, which quits with exit
    // code 0.
    EXPECT_EQ(result.exitCode, 0) << "Enter on Ende!!! quits; " << result.errorText;
    EXPECT_TRUE(BarAt(Shot("page1.png"), 1, 1, 0));
    EXPECT_TRUE(BarAt(Shot("page0.png"), 0, 0, 0));
    // Up from the first cell goes round to row 20, the last used cell of column 0.
    EXPECT_TRUE(BarAt(Shot("up.png"), 0, 20, 0));
    EXPECT_TRUE(BarAt(Shot("down.png"), 0, 3, 0)) << "rows 1 and 2 of column 0 are empty";
    PngImage right = Shot("right.png");
    EXPECT_TRUE(BarAt(right, 0, 3, 0)) << "row 3 of column 1 is empty";
    EXPECT_FALSE(BarAt(right, 0, 3, 1));
    // Typing H brings the bar back to the first slot.
    EXPECT_TRUE(BarAt(Shot("capitalH.png"), 0, 0, 0));
    EXPECT_TRUE(BarAt(Shot("ende.png"), 1, 20, 1));
}

TEST_F(ReaderTest, EnterOpensTheTextArticleUnderTheBarAndEscapeComesBack) {
    std::string script = std::string(kWaitForMenu) +
                         "shot menu.png\nkey Enter Enter\nwait 800\ntext article.txt\nattrs article.attrs\n"
                         "key Escape\nwait 1500\nshot back.png\n" +
                         kQuitByButton;
    RunResult result = Run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errorText;
    std::vector<std::string> article = Lines(ReadText(dir / "article.txt"));
    // Only checks that the article file has a non-empty first line; its text is not compared with
    // the dump.
    std::string firstLine = Lines(ReadText(dir / "vorwuerg.bmt"))[0];
    ASSERT_EQ(article.size(), 25u);
    EXPECT_NE(article[24].find("ESC - Ende"), std::string::npos);
    // The attribute dump has two hex digits per cell, so "1E1E" means the first two cells both
    // have attribute 1E.
    EXPECT_EQ(ReadText(dir / "article.attrs").substr(0, 4), "1E1E") << "yellow on blue";
    EXPECT_FALSE(firstLine.empty());
    // Escape has to restore the menu exactly, bar included.
    EXPECT_TRUE(SamePixels(Shot("menu.png"), Shot("back.png"))) << "the same page, the bar where it was";
}

TEST_F(ReaderTest, OnlyTheLeftButtonAloneOnABulletOpensAnEntry) {
    // None of the clicks before still.png may change the screen: a right click, both buttons
    // together, a point between the rows, the title's text, a gap between buttons and music off
    // without music. Only the last left click alone on the bullet opens the article.
    std::string script = std::string(kWaitForMenu) + "shot menu.png\n" +
                         "mouse 35 235\nclick right\nwait 200\n"
                         "press left\npress right\nwait 100\nrelease right\nrelease left\nwait 200\n"
                         "mouse 35 245\nclick left\nwait 200\n"   // between the rows
                         "mouse 100 235\nclick left\nwait 200\n"  // on the title's text
                         "mouse 66 195\nclick left\nwait 200\n"   // between two buttons
                         "mouse 530 195\nclick left\nwait 300\n"  // music off: nothing plays
                         "shot still.png\nmouse 35 235\nclick left\nwait 800\ntext article.txt\n"
                         "key Escape\nwait 1500\n" +
                         kQuitByButton;
    RunResult result = Run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_TRUE(SamePixels(Shot("menu.png"), Shot("still.png")));
    EXPECT_NE(ReadText(dir / "article.txt").find("ESC - Ende"), std::string::npos);
}

TEST_F(ReaderTest, A256ColourPictureShowsInMode13hAndLeavesTheCursorKeysSecondCode) {
    // The click at (325, 255) opens the entry that shows wozu.pcx.
    std::string script = std::string(kWaitForMenu) +
                         "mouse 325 255\nclick left\nwait 1500\nshot picture.png\n"
                         "key Down\nwait 1500\nshot back.png\n"
                         "key x\nwait 300\nshot moved.png\n"
                         // Only a key that keeps the menu busy until it is released lets the
                         // mouse be seen again.
                         "key PageDown\nwait 1000\n" +
                         kQuitByButton;
    RunResult result = Run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errorText;
    PngImage picture = Shot("picture.png");
    RgbImage expected;
    ASSERT_TRUE(ReadWithPcxToPpm((dir / "wozu.pcx").string(), expected));
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // The screenshot is one row lower than the file: screen row y + 1 is compared with file row y.
    // So at most 199 rows are checked, and never more than pcxtoppm decoded.
    for (int y = 0; y < 199 && y < expected.height; ++y)
        for (int x = 0; x < 320 && x < expected.width; ++x)
            ASSERT_EQ(picture.At(x, y + 1), ThroughDac(expected.At(x, y))) << x << "," << y;
    EXPECT_TRUE(BarAt(Shot("back.png"), 0, 0, 0));
    // Down left the picture and its second code stayed in the buffer; the x that follows delivers
    // that Down, and the bar moves on to row 3.
    EXPECT_TRUE(BarAt(Shot("moved.png"), 0, 3, 0)) << "the next key brought the kept Down";
}

TEST_F(ReaderTest, SixteenColourEntryShowsItsPictureUntilAKeyThenTheMenuAndEndeQuits) {
    // The click at (150, 195) turns to page 1, (35, 407) opens the 16-colour entry, Space leaves
    // it, and (325, 440) is Ende.
    std::string script = std::string(kWaitForMenu) +
                         "mouse 150 195\nclick left\nwait 1000\nshot page1.png\n"
                         "mouse 35 407\nclick left\nwait 3000\nshot picture.png\n"
                         "key Space\nwait 1500\nshot back.png\n"
                         "mouse 325 440\nclick left\nwait 500\ntext end.txt\n";
    RunResult result = Run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errorText;
    PngImage picture = Shot("picture.png");
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    EXPECT_FALSE(SamePixels(Shot("page1.png"), picture));
    // Coming back from the picture redraws page 1 exactly as it was.
    EXPECT_TRUE(SamePixels(Shot("page1.png"), Shot("back.png")));
}

// The menu needs the VGA: on another adapter the reader says so on the
// text screen before drawing anything, and fails.
TEST_F(ReaderTest, WithoutVgaTheReaderStopsWithTheLibrarysMessage) {
    // Each adapter runs separately, and each run has to fail with exit code 1 and the graphics
    // library's message.
    for (const char* adapter : {"--adapter=ega", "--adapter=hercules"}) {
        RunResult result = RunHeadless(dir.path, std::string(kWaitForMenu) + kQuitByButton, RunReader, {adapter});
        EXPECT_EQ(result.exitCode, 1) << adapter;
        EXPECT_NE(result.errorText.find("Graphics error: Graphics hardware not detected"), std::string::npos)
            << adapter << ": " << result.errorText;
    }
}

// An empty removedFile removes nothing. clickAt is the "x y" pair for the script, and message only
// has to appear somewhere in the error text.
struct FailureCase {
    const char* name;
    const char* removedFile;
    FileOperation operation;
    int nth;  // of the fault injected into wozu.pcx; 0 for none
    const char* clickAt;
    int exitCode;
    const char* message;
};

// Global because a run body is a plain function without arguments. The test sets it before each
// run.
const FailureCase* failureCase = nullptr;

void ReaderWithFault() {
    // A fault is injected only when nth is not 0.
    if (failureCase->nth) InjectFileFault("wozu.pcx", failureCase->operation, failureCase->nth, 5);
    RunReader();
}

// The music buttons through the WAV the host writes: music 1 plays until
// quitting stops it; music off stops it at once; without a Sound Blaster
// nothing plays and the menu carries on.
uint32_t WavFrames(const fs::path& wav) {
    std::string bytes = ReadText(wav);
    // Counts the bytes after a 44-byte WAV header, and gives 0 when the file holds no more than
    // that.
    return bytes.size() > 44 ? static_cast<uint32_t>(bytes.size() - 44) : 0;
}

TEST_F(ReaderTest, MusicButtonsStartAndStopTheModule) {
    const std::string pressMusic1 = "mouse 598 195\npress left\nwait 150\nrelease left\n";
    struct Case {
        std::vector<std::string> flags;
        std::string script;
        uint32_t minFrames, maxFrames;
    };
    const Case cases[] = {
        {{"--wav=music.wav"}, pressMusic1 + "wait 2000\n" + kQuitByButton, 8008 * 2, 8008 * 3},
        {{"--wav=music.wav"},
         pressMusic1 + "wait 1000\nmouse 530 195\npress left\nwait 150\nrelease left\nwait 2000\n" + kQuitByButton,
         8008 * 1,
         8008 * 2},
        {{"--wav=music.wav", "--sound=none"}, pressMusic1 + "wait 2000\n" + kQuitByButton, 0, 0},
    };
    for (const Case& c : cases) {
        // The old WAV is removed so that each case measures only its own run.
        fs::remove(dir / "music.wav");
        RunResult result = RunHeadless(dir.path, kWaitForMenu + c.script, RunReader, c.flags);
        EXPECT_EQ(result.exitCode, 0) << result.errorText;
        uint32_t frames = WavFrames(dir / "music.wav");
        EXPECT_GE(frames, c.minFrames) << c.script;
        EXPECT_LE(frames, c.maxFrames) << c.script;
    }
}

// Inherits ReaderTest's SetUp, so each case starts from a fresh copy of the issue.
class ReaderFailureTest : public ReaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReaderFailureTest, EndsWithItsMessageAndExitCode) {
    const FailureCase& c = GetParam();
    failureCase = &c;
    if (*c.removedFile) fs::remove(dir / c.removedFile);
    // The script has no quit step, because the reader should have ended by itself with the
    // expected error within the 2000 wait.
    RunResult result =
        Run(std::string(kWaitForMenu) + "mouse " + c.clickAt + "\nclick left\nwait 2000\n", ReaderWithFault);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.errorText.find(c.message), std::string::npos) << result.errorText;
}

// The lambda names each instance after FailureCase::name. The last two cases fault wozu.pcx on its
// second open and on its fourth read.
INSTANTIATE_TEST_SUITE_P(Failures, ReaderFailureTest,
                         ::testing::Values(FailureCase{"MissingBackground", "KV8Menu.PCX", FileOperation::Open, 0,
                                                       "35 235", 1, "Lesefehler in Datei: KV8Menu.PCX"},
                                           FailureCase{"MissingArticle", "vorwuerg.bmt", FileOperation::Open, 0,
                                                       "35 235", 2, "Runtime error 2 at"},
                                           FailureCase{"PictureGoneAtItsSecondOpen", "", FileOperation::Open, 2,
                                                       "325 255", 1, "Fehler in Datei wozu.pcx"},
                                           FailureCase{"ReadErrorWhileDecoding", "", FileOperation::Read, 4, "325 255",
                                                       1, "Fehler beim Lesen der Datei wozu.pcx"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
