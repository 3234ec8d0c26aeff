// The dialog kit through what a program sees: the text buffer at B800h,
// the console's window, attribute and cursor, and the mouse driver.
#include "reader/charts/dialog_kit.h"

#include <vector>

#include "machine/mouse/mouse.h"
#include "platform/console/console.h"
#include "tests/machine/machine_fixture.h"

namespace {

class DialogKitTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        InitConsole();
        ConsoleTextMode();
        InitDialogKit();
        TextMouseReset();
        SetTextAttribute(0x1E);
        ClearScreen();
    }
    // 1-based screen cells.
    uint8_t CharAt(int column, int row) { return PeekByte(0xB800, Offset(column, row)); }
    uint8_t AttrAt(int column, int row) { return PeekByte(0xB800, static_cast<uint16_t>(Offset(column, row) + 1)); }
    static uint16_t Offset(int column, int row) { return static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2); }
    std::vector<uint8_t> Screen() {
        std::vector<uint8_t> bytes(4000);
        CopyFromMemory(bytes.data(), 0xB800, 0, bytes.size());
        return bytes;
    }
    // The pointer on a 1-based screen cell with these buttons held.
    void Pointer(int column, int row, uint16_t buttons) {
        MouseHostMove((column - 1) * 8 + 4, (row - 1) * 8 + 4);
        MouseHostButtons(buttons);
    }
};

TEST_F(DialogKitTest, MainWindowHasItsFrameShadowAndInside) {
    OpenWindow(2, 1, 78, 24);
    EXPECT_EQ(CharAt(2, 1), 201);
    EXPECT_EQ(CharAt(78, 1), 187);
    EXPECT_EQ(CharAt(2, 24), 200);
    EXPECT_EQ(CharAt(78, 24), 188);
    EXPECT_EQ(CharAt(40, 1), 205);
    EXPECT_EQ(CharAt(2, 12), 186);
    EXPECT_EQ(AttrAt(2, 1), 0x1E);
    // The shadow: columns 79-80 of rows 2-25 and row 25 from column 4.
    EXPECT_EQ(AttrAt(79, 1), 0x1E);
    for (int row = 2; row <= 25; ++row) {
        EXPECT_EQ(AttrAt(79, row), 0x08) << row;
        EXPECT_EQ(AttrAt(80, row), 0x08) << row;
    }
    EXPECT_EQ(AttrAt(3, 25), 0x1E);
    EXPECT_EQ(AttrAt(4, 25), 0x08);
    EXPECT_EQ(WindowMin(), (1 << 8) | 2);
    EXPECT_EQ(WindowMax(), (22 << 8) | 76);
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);
}

TEST_F(DialogKitTest, InnerWindowsArePlacedInsideTheOuterOne) {
    OpenWindow(2, 1, 78, 24);
    OpenWindow(20, 3, 60, 13);
    EXPECT_EQ(CharAt(22, 4), 201);
    EXPECT_EQ(CharAt(62, 14), 188);
    EXPECT_EQ(WindowMin(), (4 << 8) | 22);
    EXPECT_EQ(WindowMax(), (12 << 8) | 60);
}

// Its inside is no window the console takes, so the frame lands in the
// window that stays current and is cleared with it; closing mends all.
TEST_F(DialogKitTest, AWindowOffTheScreenLeavesTheConsoleWindowAndCloses) {
    OpenWindow(2, 1, 78, 24);
    WriteString("Liste");
    std::vector<uint8_t> before = Screen();
    OpenWindow(60, 20, 85, 30);
    EXPECT_EQ(WindowMin(), (1 << 8) | 2);
    EXPECT_EQ(WindowMax(), (22 << 8) | 76);
    CloseWindow();
    EXPECT_EQ(Screen(), before);
}

TEST_F(DialogKitTest, CloseWindowPutsEverythingBackAndDropsItsButtons) {
    GoToColumnRow(5, 5);
    WriteString("vorher");
    AddButton(1, 1, "Alt");
    std::vector<uint8_t> before = Screen();
    uint16_t min = WindowMin(), max = WindowMax();
    int column = CursorColumn(), row = CursorRow();

    OpenWindow(2, 1, 78, 24);
    SetTextAttribute(0x70);
    AddButton(10, 2, "Neu");
    OpenWindow(20, 3, 60, 13);
    AddButton(2, 2, "Innen");
    GoToColumnRow(3, 4);
    WriteString("mitten");
    CloseWindow();
    EXPECT_EQ(TextAttribute(), 0x70);
    CloseWindow();

    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(WindowMin(), min);
    EXPECT_EQ(WindowMax(), max);
    EXPECT_EQ(TextAttribute(), 0x1E);
    EXPECT_EQ(CursorColumn(), column);
    EXPECT_EQ(CursorRow(), row);
    EXPECT_FALSE(WindowOpen());
    // The pointer is free again on the whole screen.
    Pointer(80, 25, 1);
    EXPECT_FALSE(ButtonClicked("Alt"));
    TextMouseRead();
    EXPECT_EQ(TextMouseColumn(), 80);
    EXPECT_EQ(TextMouseRow(), 25);
    Pointer(12, 3, 1);
    EXPECT_FALSE(ButtonClicked("Neu")) << "gone with its window";
    Pointer(2, 1, 1);
    EXPECT_TRUE(ButtonClicked("Alt"));
    MouseHostButtons(0);
    CloseWindow();  // none open: nothing happens
    EXPECT_EQ(Screen(), before);
}

TEST_F(DialogKitTest, AButtonAnswersTheLeftButtonAloneOnItsCells) {
    AddButton(10, 3, "Ende");
    EXPECT_EQ(CharAt(10, 3), ' ');
    EXPECT_EQ(CharAt(11, 3), 'E');
    EXPECT_EQ(AttrAt(10, 3), 0xE1);
    EXPECT_EQ(AttrAt(15, 3), 0xE1);
    EXPECT_EQ(AttrAt(16, 3), 0x1E);
    EXPECT_EQ(TextAttribute(), 0x1E);
    struct Case {
        int column, row;
        uint16_t buttons;
        const char* caption;
        bool counts;
    };
    const Case cases[] = {
        {10, 3, 1, "Ende", true},  {15, 3, 1, "Ende", true},  {16, 3, 1, "Ende", false}, {9, 3, 1, "Ende", false},
        {12, 4, 1, "Ende", false}, {12, 3, 3, "Ende", false}, {12, 3, 2, "Ende", false}, {12, 3, 1, "ende", false},
    };
    for (const Case& c : cases) {
        Pointer(c.column, c.row, c.buttons);
        EXPECT_EQ(ButtonClicked(c.caption), c.counts) << c.column << "," << c.row << " buttons " << c.buttons;
    }
}

TEST_F(DialogKitTest, ThePointerIsReadAndKeptInTheInnermostWindow) {
    OpenWindow(2, 1, 78, 24);
    OpenWindow(20, 3, 60, 13);
    Pointer(1, 1, 0);
    TextMouseRead();
    EXPECT_EQ(TextMouseColumn(), 1);
    EXPECT_EQ(TextMouseRow(), 1);
    Pointer(80, 25, 2);
    TextMouseRead();
    EXPECT_EQ(TextMouseColumn(), 39);
    EXPECT_EQ(TextMouseRow(), 9);
    EXPECT_EQ(TextMouseButtons(), 2);
    MouseHostButtons(0);
    CloseWindow();
    Pointer(80, 25, 0);
    TextMouseRead();
    EXPECT_EQ(TextMouseColumn(), 75);
    EXPECT_EQ(TextMouseRow(), 22);
}

TEST_F(DialogKitTest, WriteCentredStartsWhereTheRestIsSplitEvenly) {
    OpenWindow(2, 1, 78, 24);
    WriteCentred(1, ">>> Charts-voting <<<");
    EXPECT_EQ(CharAt(2 + 27, 2), '>');
    EXPECT_EQ(CharAt(2 + 26, 2), ' ');
    // Inside screen columns 23-31: as wide as the window, written whole;
    // wider, from its left edge and cut at the frame.
    OpenWindow(20, 3, 30, 8);
    WriteCentred(2, "ABCDEFGHI");
    WriteCentred(3, "ABCDEFGHIJKLMNOP");
    for (int row : {6, 7}) {
        EXPECT_EQ(CharAt(23, row), 'A') << row;
        EXPECT_EQ(CharAt(31, row), 'I') << row;
        EXPECT_EQ(CharAt(32, row), 186) << row;
    }
    EXPECT_EQ(CharAt(23, 8), ' ') << "nothing wrapped onto the next row";
}

// The console wraps the cursor after a row's last cell, and on a window's
// last row scrolls the window: a text that fills its row must do neither,
// and the clear after it must leave its last cell.
TEST_F(DialogKitTest, ATextFillingItsRowStaysOnItEvenOnTheLastRow) {
    std::vector<uint8_t> before = Screen();
    struct Case {
        int column, row;  // in a window of 9 columns and 4 rows
        const char* text;
        const char* cells;  // the whole row afterwards
    };
    const Case cases[] = {
        {1, 4, "123456789", "123456789"}, {1, 4, "1234567890", "123456789"}, {5, 4, "vwxyz", "####vwxyz"},
        {9, 4, "z", "########z"},         {1, 3, "12345678", "12345678 "},   {3, 2, "ab", "##ab     "},
    };
    for (const Case& c : cases) {
        OpenWindow(20, 3, 30, 8);  // inside: screen columns 21-29, rows 4-7
        WriteString("oben");
        GoToColumnRow(1, c.row);
        EXPECT_TRUE(WriteInRow("#########"));
        GoToColumnRow(c.column, c.row);
        WriteInRowClearing(c.text);
        EXPECT_EQ(CursorRow(), c.row) << c.text;
        std::string cells;
        for (int column = 21; column <= 29; ++column) cells += static_cast<char>(CharAt(column, 3 + c.row));
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(CharAt(21, 4), 'o') << "no scroll: " << c.text;
        EXPECT_EQ(CharAt(30, 3 + c.row), 186) << "the frame stays";
        CloseWindow();
        EXPECT_EQ(Screen(), before);
    }
}

}  // namespace
