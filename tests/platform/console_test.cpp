// The console library through what a program sees: the text buffer at
// B800h, the BIOS cursor, the keyboard.
#include "platform/console/console.h"

#include "machine/bios/bios_data.h"
#include "machine/keyboard/keyboard.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "tests/machine/machine_fixture.h"

namespace {

// Each test starts with the console initialised and in text mode; the helpers read the B800h
// buffer by 1-based column and row.
class ConsoleTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        InitConsole();
        ConsoleTextMode();
    }
    uint8_t CharAt(int column, int row) {
        // Two bytes per cell, character first: column 70, row 25 gives (24 * 80 + 69) * 2 = 3978,
        // and its attribute sits at 3979.
        return PeekByte(0xB800, static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2));
    }
    uint8_t AttrAt(int column, int row) {
        return PeekByte(0xB800, static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2 + 1));
    }
    std::string RowText(int row, int from, int count) {
        std::string s;
        for (int c = from; c < from + count; ++c) s += static_cast<char>(CharAt(c, row));
        return s;
    }
    // The machine runs between press and release and again after it, so each scan code is handled
    // before the next call.
    void Tap(uint8_t code, int character = kNoCharacter) {
        KeyboardPress(code, character);
        RunFor(30'000'000);
        KeyboardRelease(code);
        RunFor(30'000'000);
    }
};

TEST_F(ConsoleTest, WritesInTheAttributeAtTheCursor) {
    SetTextColour(14);
    SetTextBackground(1);
    GoToColumnRow(70, 25);
    WriteString("ESC - Ende");
    EXPECT_EQ(RowText(25, 70, 10), "ESC - Ende");
    // Background 1 goes in the high nibble and colour 14 in the low one: 1 * 16 + 14 = 0x1E.
    EXPECT_EQ(AttrAt(70, 25), 0x1E);
    // Ten characters from column 70 fill columns 70 to 79, which leaves the cursor on column 80
    // with no wrap.
    EXPECT_EQ(CursorColumn(), 80);
    EXPECT_EQ(CursorRow(), 25);
}

TEST_F(ConsoleTest, WindowsWrapAndScrollInsideThemselves) {
    // A window 10 columns wide (screen 11-20) and 3 rows high (screen 6-8); cursor positions are
    // reported relative to it.
    SetWindow(11, 6, 20, 8);
    ClearScreen();
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);
    WriteLine("eins");
    WriteLine("zwei");
    WriteLine("drei");
    // Four rows of output in a three-row window scroll it twice: "eins" and then "zwei" leave the
    // top, so "drei" ends up on screen row 6.
    WriteString("0123456789ab");  // wraps at the window's right edge
    EXPECT_EQ(RowText(6, 11, 4), "drei");
    EXPECT_EQ(RowText(7, 11, 10), "0123456789");
    EXPECT_EQ(RowText(8, 11, 2), "ab");
    EXPECT_EQ(CharAt(10, 7), ' ');  // nothing outside the window
    EXPECT_EQ(CharAt(21, 7), ' ');
}

TEST_F(ConsoleTest, WindowNotWhollyOnScreenIsIgnored) {
    // Column 81 is off an 80-column screen, so the full screen stays the window and (1, 1) is its
    // top-left corner.
    SetWindow(70, 20, 81, 25);
    GoToColumnRow(1, 1);
    WriteString("x");
    EXPECT_EQ(CharAt(1, 1), 'x');
}

TEST_F(ConsoleTest, ClearToEndOfRowStopsAtTheWindowEdge) {
    WriteString("ABCDEFGH");
    // With the cursor on column 3 and the window's right edge on column 6, only C to F are
    // blanked.
    SetWindow(1, 1, 6, 25);
    GoToColumnRow(3, 1);
    ClearToEndOfRow();
    EXPECT_EQ(RowText(1, 1, 8), "AB    GH");
}

TEST_F(ConsoleTest, ExtendedKeysGiveZeroThenTheirCode) {
    // Scan code 0x48 with no character, so ReadKey gives 0 before the code itself.
    Tap(0x48);
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 0);
    // The second code is the library's own: a flush of the BIOS buffer
    // leaves it waiting.
    PokeWord(kBiosDataSegment, kBdaKeyboardHead, PeekWord(kBiosDataSegment, kBdaKeyboardTail));
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 0x48);
    EXPECT_FALSE(KeyPressed());
}

TEST_F(ConsoleTest, ReadLineEchoesAndCorrects) {
    // Leaves the Up key in the BIOS buffer ahead of the raw keys that follow; each raw press is
    // followed by its release, the code with 0x80 set.
    Tap(0x48);
    KeyboardSendRaw(0x2E, 'c');  // a few keys queued for the reader
    KeyboardSendRaw(0xAE);
    KeyboardSendRaw(0x1E, 'a');
    KeyboardSendRaw(0x9E);
    KeyboardSendRaw(0x0E);  // backspace
    KeyboardSendRaw(0x8E);
    KeyboardSendRaw(0x30, 'b');
    KeyboardSendRaw(0xB0);
    KeyboardSendRaw(0x1C);
    KeyboardSendRaw(0x9C);
    ReadKey();                    // Up gives 0 and leaves its second code
    EXPECT_EQ(ReadLine(), "cb");  // which is no typed character
    EXPECT_EQ(RowText(1, 1, 3), "cb ");
    EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, ReadLineTakesBackAnEchoThatWrappedOntoTheNextRow) {
    SetWindow(11, 6, 15, 9);
    GoToColumnRow(3, 1);
    // A press followed by its release, the same code with bit 7 set.
    auto send = [](uint8_t code, int character = kNoCharacter) {
        KeyboardSendRaw(code, character);
        KeyboardSendRaw(static_cast<uint8_t>(code | 0x80));
    };
    for (char c : std::string("abcd")) send(0x1E, c);  // c and d wrap onto row 2
    // Three backspaces take back d, c and b, including d, which was echoed on the window's next
    // row; x then follows a.
    send(0x0E);
    send(0x0E);
    send(0x0E);
    send(0x1E, 'x');
    send(0x1C);
    EXPECT_EQ(ReadLine(), "ax");
    EXPECT_EQ(RowText(6, 11, 5), "  ax ");
    EXPECT_EQ(RowText(7, 11, 2), "  ");
    EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, WithoutDirectVideoTextGoesThroughTheBios) {
    // Output goes through the BIOS instead of straight into B800h, but it must reach the same
    // cells and move the cursor in the same way.
    directVideo = false;
    SetTextColour(12);
    WriteLine("Falscher BGI-Pfad.");
    EXPECT_EQ(RowText(1, 1, 18), "Falscher BGI-Pfad.");
    EXPECT_EQ(CursorRow(), 2);
}

// Runs as a program: Ctrl (0x1D) held with 0x46 makes Ctrl-Break while ReadKey waits.
void WaitForKeyThenBreak() {
    InitConsole();
    KeyboardPress(0x1D);
    KeyboardPress(0x46);
    ReadKey();
}

TEST(ConsoleBreak, CtrlBreakEndsTheProgramUnlessTheCheckIsOff) {
    CreateMachine(MachineSettings{});
    // With the break check on, the program ends with kBreakExitCode instead of returning from
    // ReadKey.
    EXPECT_EQ(RunProgram(WaitForKeyThenBreak), kBreakExitCode);
    DestroyMachine();
    // A fresh machine for the second case, driven directly from the test instead of through
    // RunProgram.
    CreateMachine(MachineSettings{});
    InitConsole();
    checkBreak = false;
    KeyboardPress(0x1D);
    KeyboardPress(0x46);
    EXPECT_EQ(ReadKey(), 0);  // the break's empty word, read as a key
    DestroyMachine();
}

TEST_F(ConsoleTest, DelayTakesExactlyItsTime) {
    uint64_t start = MachineNowNs();
    DelayMs(100);
    // The machine clock advances by exactly 100,000,000 ns, with no extra time.
    EXPECT_EQ(MachineNowNs() - start, 100'000'000u);
}

}  // namespace
