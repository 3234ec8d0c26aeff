// The charts voting dialog on the headless host, worked with the mouse as a
// reader would: scrolling, the vote and choice windows, typed entries,
// saving and its failures, and the screen it leaves.
#include "reader/charts/charts_voting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "machine/mouse/mouse.h"
#include "machine/runtime/runtime.h"
#include "platform/console/console.h"
#include "reader/charts/dialog_kit.h"
#include "reader/shell/article_text_mode.h"
#include "reader/shell/reader.h"
#include "tests/platform/png_read.h"
#include "tests/reader/headless_run.h"

namespace fs = std::filesystem;

namespace {

// A fault for the run time to inject, set by the test before the run.
struct Fault {
    const char* file = "";
    FileOperation operation = FileOperation::Open;
    int nth = 0;
    int dosError = 0;
};
Fault fault;

// The dialog as the menu opens it, with something on the screen before
// and a key on each side so that the script can look at what it leaves.
void ChartsProgram() {
    InitConsole();
    InitDialogKit();
    ConsoleTextMode();
    SetArticleTextMode();
    if (fault.nth) InjectFileFault(fault.file, fault.operation, fault.nth, fault.dosError);
    GoToColumnRow(30, 12);
    WriteString("vorher");
    ReadKey();
    RunChartsVoting();
    ReadKey();
}

// The pointer on a 1-based screen cell.
std::string At(int column, int row) {
    return "mouse " + std::to_string((column - 1) * 8 + 4) + " " + std::to_string((row - 1) * 8 + 4) + "\n";
}
std::string Click(int column, int row, const char* button = "left") {
    return At(column, row) + "click " + button + "\nwait 100\n";
}
// Cells of the main window, and of the vote window opened in it.
std::string ClickMain(int column, int row) { return Click(column + 2, row + 1); }
std::string ClickPlace(int place) { return Click(25, place + 6); }
const std::string kCloseVote = Click(40, 9, "right");
const std::string kSave = ClickMain(12, 2);
const std::string kEnde = ClickMain(66, 2);
const std::string kScrollUp = ClickMain(36, 3);
const std::string kScrollDown = ClickMain(36, 22);
std::string Type(const std::string& text) { return "type \"" + text + "\"\nkey Enter\nwait 100\n"; }

const char* const kStart = "wait 300\ntext before.txt\nattrs before.attrs\nkey x\nwait 300\n";
const char* const kFinish = "wait 300\ntext after.txt\nattrs after.attrs\nkey x\n";

class ChartsTest : public ::testing::Test {
  protected:
    void TearDown() override { fault = Fault{}; }
    RunResult Run(const std::string& chartsFile, const std::string& script) {
        std::ofstream(dir / "charts.txt", std::ios::binary) << chartsFile;
        return RunHeadless(dir.path, kStart + script + kFinish, ChartsProgram);
    }
    std::vector<std::string> Screen(const std::string& name) { return Lines(ReadText(dir / name)); }
    // Cells from..to (1-based screen columns) of a row of a dump, each as
    // the dump writes it.
    std::string Cells(const std::string& dump, int row, int from, int to) {
        const std::string line = Screen(dump).at(static_cast<size_t>(row - 1));
        std::string cells;
        int column = 0;
        for (char byte : line) {
            if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++column;
            if (column >= from && column <= to) cells += byte;
        }
        return cells;
    }
    bool Shows(const std::string& dump, int row, const std::string& text) {
        std::vector<std::string> screen = Screen(dump);
        return row <= static_cast<int>(screen.size()) &&
               screen[static_cast<size_t>(row - 1)].find(text) != std::string::npos;
    }
    TempDir dir{"charts"};
};

std::string Categories(int count, int entries = 1) {
    std::string file;
    char line[32];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(line, sizeof line, ">Kategorie %02d\r\n", i);
        file += line;
        for (int e = 1; e <= entries; ++e) {
            std::snprintf(line, sizeof line, "Eintrag %02d\r\n", e);
            file += line;
        }
    }
    return file + "\r\n";
}

struct ScrollCase {
    const char* name;
    int categories, downs, ups;
    const char* firstRow;  // what the first list row shows afterwards
    bool lastRowEmpty;
};

class ChartsScrollTest : public ChartsTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ChartsScrollTest, ScrollsUntilTheLastCategoryStandsOnRow17) {
    const ScrollCase& c = GetParam();
    std::string script;
    for (int i = 0; i < c.downs; ++i) script += kScrollDown;
    for (int i = 0; i < c.ups; ++i) script += kScrollUp;
    RunResult result = Run(Categories(c.categories), script + "text list.txt\n" + kEnde);
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_TRUE(Shows("list.txt", 5, c.firstRow)) << Screen("list.txt")[4];
    EXPECT_EQ(!Shows("list.txt", 22, "Kategorie"), c.lastRowEmpty);
}

INSTANTIATE_TEST_SUITE_P(Lists, ChartsScrollTest,
                         ::testing::Values(ScrollCase{"TwentyScrollThreeTimes", 20, 3, 0, "Kategorie 04", true},
                                           ScrollCase{"TwentyNoFurther", 20, 4, 0, "Kategorie 04", true},
                                           ScrollCase{"TwentyAndBackUp", 20, 4, 1, "Kategorie 03", false},
                                           ScrollCase{"UpAtTheTopDoesNothing", 20, 0, 1, "Kategorie 01", false},
                                           ScrollCase{"SeventeenDoNotScroll", 17, 1, 0, "Kategorie 01", true},
                                           ScrollCase{"EighteenScrollOnce", 18, 2, 0, "Kategorie 02", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

const char* const kSpiele = ">Spiele\r\nDoom\r\nSiedler\r\nElite\r\n>Demos\r\nLuna\r\n\r\n";

TEST_F(ChartsTest, VotesArePlacedFromTheChoiceWindowAndSummedUpByPlaceOne) {
    std::string script = "text start.txt\n" + ClickMain(26, 4) + "text col26.txt\n" +  // opens nothing
                         ClickMain(25, 4) + "text vote.txt\n" + Click(30, 13) +        // row 8: nothing
                         ClickPlace(2) + "text choice2.txt\n" + Click(40, 9) +         // its title: nothing
                         Click(40, 11) + "text place2.txt\n" + kCloseVote + "text after2.txt\nattrs after2.attrs\n" +
                         ClickMain(1, 4) + ClickPlace(1) + "text choice1.txt\n" + Click(40, 9) + "text place1.txt\n" +
                         kCloseVote + "text after1.txt\n" + kEnde;
    RunResult result = Run(kSpiele, script);
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_EQ(ReadText(dir / "col26.txt"), ReadText(dir / "start.txt"));
    EXPECT_TRUE(Shows("vote.txt", 5, ">Spiele<"));
    for (int place = 1; place <= 5; ++place)
        EXPECT_TRUE(Shows("vote.txt", place + 6, "║" + std::to_string(place) + ".:n.s.")) << place;
    // Place 2 clicked on vote row 4: the frame on that row, the entries
    // below the title, "-> Neueingabe" after them.
    EXPECT_TRUE(Shows("choice2.txt", 8, "║2.:n.s.  ╔═")) << Screen("choice2.txt")[7];
    EXPECT_TRUE(Shows("choice2.txt", 9, "Spiele"));
    EXPECT_TRUE(Shows("choice2.txt", 10, "║Doom"));
    EXPECT_TRUE(Shows("choice2.txt", 12, "║Elite"));
    EXPECT_TRUE(Shows("choice2.txt", 13, "║-> Neueingabe"));
    EXPECT_TRUE(Shows("choice2.txt", 14, "╚═"));
    EXPECT_TRUE(Shows("place2.txt", 8, "║2.:Siedler   ")) << "the click on the second entry";
    EXPECT_EQ(ReadText(dir / "after2.txt"), ReadText(dir / "start.txt")) << "place 2 leaves the summary";
    EXPECT_TRUE(Shows("choice1.txt", 7, "║1.:n.s.  ╔═")) << "place 1: the frame on vote row 3";
    EXPECT_TRUE(Shows("choice1.txt", 12, "║-> Neueingabe"));
    EXPECT_TRUE(Shows("place1.txt", 7, "║1.:Doom"));
    EXPECT_TRUE(Shows("place1.txt", 8, "║2.:Siedler"));
    EXPECT_TRUE(Shows("after1.txt", 5, "║Spiele                  :Doom   "));
    EXPECT_TRUE(Shows("after1.txt", 6, "║Demos                   :n.s."));
    // Everything closed: the screen as before the dialog, to the attribute
    // and the cursor.
    EXPECT_EQ(ReadText(dir / "after.txt"), ReadText(dir / "before.txt"));
    EXPECT_EQ(ReadText(dir / "after.attrs"), ReadText(dir / "before.attrs"));
}

struct ChoiceCase {
    const char* name;
    int entries, place;
    int frameTop, frameBottom;  // screen rows
    const char* lastShown;      // on the row above the frame's bottom
    int clickRow;               // screen row
    const char* typed;          // into the input window, when it opens
    const char* picked;
};

class ChartsChoiceTest : public ChartsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChartsChoiceTest, TheChoiceWindowEndsOnTheScreen) {
    const ChoiceCase& c = GetParam();
    std::string typed = *c.typed ? Type(c.typed) : "";
    RunResult result =
        Run(Categories(1, c.entries), ClickMain(1, 4) + ClickPlace(c.place) + "text choice.txt\n" +
                                          Click(40, c.clickRow) + typed + "text picked.txt\n" + kCloseVote + kEnde);
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_TRUE(Shows("choice.txt", c.frameTop, "╔════")) << Screen("choice.txt")[c.frameTop - 1];
    EXPECT_TRUE(Shows("choice.txt", c.frameBottom, "╚════")) << Screen("choice.txt")[c.frameBottom - 1];
    EXPECT_TRUE(Shows("choice.txt", c.frameBottom - 1, c.lastShown));
    EXPECT_TRUE(Shows("picked.txt", c.place + 6, std::to_string(c.place) + ".:" + c.picked))
        << Screen("picked.txt")[c.place + 5];
}

// With 18 entries or more, the last row turns the page; the rows above it
// pick what they show.
INSTANTIATE_TEST_SUITE_P(
    Places, ChartsChoiceTest,
    ::testing::Values(ChoiceCase{"ThreeEntriesAtTheClickedRow", 3, 1, 7, 13, "-> Neueingabe", 12, "neu", "neu"},
                      ChoiceCase{"FourteenMovedUpToEndOnRow25", 14, 5, 8, 25, "-> Neueingabe", 23, "", "Eintrag 14"},
                      ChoiceCase{"EighteenShowSeventeenFromRow1", 18, 3, 5, 25, "║-> weiter", 23, "", "Eintrag 17"},
                      ChoiceCase{"TwentyShowSeventeenFromRow1", 20, 3, 5, 25, "║-> weiter", 7, "", "Eintrag 01"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// What one page of the choice window shows below the category's name.
struct ChoicePage {
    int first, last;   // entry numbers, 0 for none
    const char* tail;  // on the row after them
};

struct PagingCase {
    const char* name;
    int entries;
    int frameTop;  // screen row; the inside runs to the row above frameBottom
    int frameBottom;
    std::vector<ChoicePage> pages;
};

class ChartsPagingTest : public ChartsTest, public ::testing::WithParamInterface<PagingCase> {};

// Place 1 of a category: every page of its choice window, cell by cell, and
// then a pick on the last one (its last entry, or a typed one).
TEST_P(ChartsPagingTest, EveryEntryIsShownBeforeItIsPicked) {
    const PagingCase& c = GetParam();
    const int weiterRow = c.frameBottom - 1;
    std::string script = ClickMain(1, 4) + ClickPlace(1);
    for (size_t p = 0; p < c.pages.size(); ++p) {
        if (p > 0) script += Click(40, weiterRow);
        script += "text page" + std::to_string(p + 1) + ".txt\n";
    }
    const ChoicePage& last = c.pages.back();
    int lastRow = c.frameTop + 2 + (last.last ? last.last - last.first : -1);
    script += Click(40, last.last ? lastRow : lastRow + 1) + (last.last ? "" : Type("neu"));
    RunResult result = Run(Categories(1, c.entries), script + "text picked.txt\n" + kCloseVote + kEnde);
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    const std::string blank(44, ' ');
    auto padded = [&](const std::string& text) { return text + blank.substr(text.size()); };
    for (size_t p = 0; p < c.pages.size(); ++p) {
        std::string dump = "page" + std::to_string(p + 1) + ".txt";
        SCOPED_TRACE(dump);
        EXPECT_EQ(Cells(dump, c.frameTop, 32, 34), "╔══");
        EXPECT_EQ(Cells(dump, c.frameBottom, 32, 34), "╚══");
        EXPECT_EQ(Cells(dump, c.frameTop + 1, 32, 77), "║" + padded(std::string(15, ' ') + "Kategorie 01") + "║");
        int row = c.frameTop + 2;
        for (int e = c.pages[p].first; e && e <= c.pages[p].last; ++e, ++row) {
            char entry[16];
            std::snprintf(entry, sizeof entry, "Eintrag %02d", e);
            EXPECT_EQ(Cells(dump, row, 33, 76), padded(entry)) << row;
        }
        EXPECT_EQ(Cells(dump, row, 33, 76), padded(c.pages[p].tail)) << row;
        for (++row; row < c.frameBottom; ++row) EXPECT_EQ(Cells(dump, row, 33, 76), blank) << row;
    }
    char picked[16];
    std::snprintf(picked, sizeof picked, "Eintrag %02d", last.last);
    EXPECT_TRUE(Shows("picked.txt", 7, std::string("1.:") + (last.last ? picked : "neu"))) << Screen("picked.txt")[6];
}

const char* const kMore = "-> weiter";
const char* const kNew = "-> Neueingabe";

INSTANTIATE_TEST_SUITE_P(
    Sizes, ChartsPagingTest,
    ::testing::Values(PagingCase{"None", 0, 7, 10, {{0, 0, kNew}}}, PagingCase{"Three", 3, 7, 13, {{1, 3, kNew}}},
                      PagingCase{"SeventeenFitOnOnePage", 17, 5, 25, {{1, 17, kNew}}},
                      PagingCase{"Eighteen", 18, 5, 25, {{1, 17, kMore}, {18, 18, kNew}}},
                      PagingCase{"Twenty", 20, 5, 25, {{1, 17, kMore}, {18, 20, kNew}}},
                      PagingCase{"Forty", 40, 5, 25, {{1, 17, kMore}, {18, 34, kMore}, {35, 40, kNew}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Two entries of exactly 24 and 25 characters, for the filling.
const std::string k24 = "Vierundzwanzig Zeichen!!", k25 = "Fuenfundzwanzig Zeichen!!";

std::string ResultLine(const std::string& k, const std::string& text, int points) {
    std::string line = k + "     " + text;
    if (text.size() < 25) line.append(26 - text.size(), ' ');
    return line + std::string(39, ' ') + std::to_string(points) + "\r\n";
}

std::string Result(const std::string& voter, const std::vector<std::vector<std::string>>& votes) {
    std::string out = "    Hier sind die Charts von " + voter + "\r\n\r\n";
    for (size_t k = 0; k < votes.size(); ++k) {
        for (int p = 0; p < 5; ++p) out += ResultLine(std::to_string(k + 1), votes[k][static_cast<size_t>(p)], 5 - p);
        out += "\r\n";
    }
    return out;
}

TEST_F(ChartsTest, ATypedEntryAndTheResultUnderATypedName) {
    // Place 5 of a category with three entries: the choice window's frame
    // starts on screen row 11 and "-> Neueingabe" is on row 16; the input
    // window above it moves up so that its frame ends on row 25.
    std::string script = ClickMain(1, 4) + ClickPlace(1) + Click(40, 9) + ClickPlace(5) + Click(40, 16) +
                         "text input.txt\n" + Type("Bärenjäger Öl") + "text typed.txt\n" + kCloseVote +
                         ClickMain(1, 5) + ClickPlace(1) + Click(40, 9) + ClickPlace(2) + Click(40, 11) + kCloseVote +
                         kSave + "text name.txt\n" + Type("wahl.txt") + Type("Jörg Müller") + "text saved.txt\n" +
                         kEnde;
    std::string charts = ">Spiele\r\nDoom\r\nSiedler\r\nElite\r\n>Demos\r\n" + k24 + "\r\n" + k25 + "\r\n";
    RunResult result = Run(charts, script);
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_TRUE(Shows("input.txt", 20, "╔═")) << Screen("input.txt")[19];
    EXPECT_TRUE(Shows("input.txt", 21, "Na, was soll's denn sein?"));
    EXPECT_TRUE(Shows("input.txt", 25, "╚═"));
    EXPECT_TRUE(Shows("typed.txt", 11, "║5.:Bärenjäger Öl"));
    EXPECT_TRUE(Shows("name.txt", 14, "Und 'nen netten Dateinamen:"));
    std::string expected = Result("J\x94rg M\x81ller", {{"Doom", "n.s.", "n.s.", "n.s.", "B\x84renj\x84ger \x99l"},
                                                        {k24, k25, "n.s.", "n.s.", "n.s."}});
    EXPECT_EQ(ReadText(dir / "wahl.txt"), expected);
    EXPECT_TRUE(Shows("saved.txt", 6, "║Demos                   :" + k24)) << "the votes stay after saving";
}

// The issue's own list: its longest category has 20 entries, more than the
// choice window shows at once.
TEST_F(ChartsTest, TheIssuesListReachesEveryEntryOfItsLongestCategory) {
    CopyIssueFiles(dir.path);
    // Place p: the second page, then its row r (screen row 6 + r).
    auto onPageTwo = [](int place, int row) { return ClickPlace(place) + Click(40, 24) + Click(40, 6 + row); };
    std::string script = "text list.txt\n" + ClickMain(1, 17) + ClickPlace(1) + "text page1.txt\n" + Click(40, 24) +
                         "text page2.txt\n" + Click(40, 7) + onPageTwo(2, 2) + onPageTwo(3, 3) + onPageTwo(4, 4) +
                         Type("Lemmings") + onPageTwo(5, 12) + Type("Tetris") + "text vote.txt\n" + kCloseVote + kSave +
                         Type("wahl.txt") + Type("Anna");
    RunResult result = RunHeadless(dir.path, kStart + script + kEnde + kFinish, ChartsProgram);
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    ASSERT_TRUE(Shows("list.txt", 18, "║Spiele des Jahres 1994  :n.s.")) << Screen("list.txt")[17];
    EXPECT_TRUE(Shows("page1.txt", 23, "║FIFA International Soccer"));
    EXPECT_TRUE(Shows("page1.txt", 24, "║-> weiter"));
    EXPECT_TRUE(Shows("page2.txt", 6, "Spiele des Jahres 1994")) << "the name stays on row 1";
    EXPECT_TRUE(Shows("page2.txt", 9, "║Gorillas (außer Konkurrenz)"));
    EXPECT_TRUE(Shows("page2.txt", 10, "║-> Neueingabe"));
    EXPECT_TRUE(Shows("vote.txt", 7, "║1.:Minesweeper (außer Konkurrenz)"));

    std::string charts = ReadText(dir / "charts.txt");
    size_t categories = charts[0] == '>' ? 1 : 0;
    for (size_t at = charts.find("\n>"); at != std::string::npos; at = charts.find("\n>", at + 1)) ++categories;
    std::vector<std::vector<std::string>> votes(categories, {"n.s.", "n.s.", "n.s.", "n.s.", "n.s."});
    votes.at(13) = {
        "Minesweeper (au\xE1"
        "er Konkurrenz)",
        "Solit\x84r (au\xE1"
        "er Konkurrenz)",
        "Gorillas (au\xE1"
        "er Konkurrenz)",
        "Lemmings", "Tetris"};
    EXPECT_EQ(ReadText(dir / "wahl.txt"), Result("Anna", votes));
}

// Texts exactly as wide as their row, in each window that shows one: all
// their characters, and the row below as it was.
TEST_F(ChartsTest, ATextAsWideAsItsRowIsWrittenWhole) {
    const std::string t37 = "Kategorie mit genau 37 Zeichen Namen!",
                      e50 = "Ein Eintrag von genau fuenfzig Zeichen, bis hier:X",
                      e36 = "Sechsunddreissig Zeichen, bis hier:X",
                      e44 = "Vierundvierzig Zeichen lang, und zwar bis: X";
    ASSERT_EQ(t37.size() + k24.size() + e50.size() + e36.size() + e44.size(), 37u + 24 + 50 + 36 + 44);
    std::string charts =
        ">" + t37 + "\r\nEins\r\n>" + k24 + "\r\n" + e50 + "\r\n" + e36 + "\r\n" + e44 + "\r\n>Danach\r\nZwei\r\n\r\n";
    // In the vote window of the second category: place 1 from the choice
    // window's first entry (screen row 9), place 5 from its second (row 14).
    std::string script = "text list0.txt\n" + ClickMain(1, 4) + "text title.txt\n" + kCloseVote + ClickMain(1, 5) +
                         ClickPlace(1) + "text choice.txt\n" + Click(40, 9) + ClickPlace(5) + Click(40, 14) +
                         "text vote.txt\n" + kCloseVote + "text list.txt\n" + kEnde;
    RunResult result = Run(charts, script);
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    auto row39 = [](const std::string& text) { return text + std::string(39 - text.size(), ' '); };
    // The vote window's inside: screen columns 23-61.
    EXPECT_EQ(Cells("title.txt", 5, 22, 62), "║>" + t37 + "<║");
    EXPECT_EQ(Cells("title.txt", 6, 23, 61), row39(""));
    EXPECT_EQ(Cells("vote.txt", 11, 22, 62), "║5.:" + e36 + "║");
    EXPECT_EQ(Cells("vote.txt", 12, 23, 61), row39(""));
    EXPECT_EQ(Cells("vote.txt", 10, 23, 61), row39("4.:n.s."));
    EXPECT_EQ(Cells("vote.txt", 7, 23, 61), ("1.:" + e50).substr(0, 39)) << "longer: cut at the edge";
    // The choice window's inside: columns 33-76.
    EXPECT_EQ(Cells("choice.txt", 11, 32, 77), "║" + e44 + "║");
    EXPECT_EQ(Cells("choice.txt", 12, 33, 76), "-> Neueingabe" + std::string(31, ' '));
    EXPECT_EQ(Cells("choice.txt", 9, 33, 76), e50.substr(0, 44));
    // The main list: columns 3-77; every other row as before.
    EXPECT_EQ(Cells("list.txt", 6, 2, 78), "║" + k24 + ":" + e50 + "║");
    std::vector<std::string> before = Screen("list0.txt"), after = Screen("list.txt");
    ASSERT_EQ(before.size(), after.size());
    for (size_t row = 0; row < after.size(); ++row) {
        if (row == 5) continue;
        EXPECT_EQ(after[row], before[row]) << "screen row " << row + 1;
    }
}

// Past 255 categories the 8-bit count would wrap, and a category beyond
// the wrap would show and take another category's vote.
TEST_F(ChartsTest, A274CategoryFileListsTheFirst255EachWithItsOwnVote) {
    std::string charts;
    char lines[48];
    for (int i = 1; i <= 274; ++i) {
        std::snprintf(lines, sizeof lines, ">Kategorie %03d\r\nWahl %03d\r\n", i, i);
        charts += lines;
    }
    std::string script = ClickMain(1, 4) + ClickPlace(1) + Click(40, 9) + kCloseVote + kScrollDown + ClickMain(1, 21) +
                         "text vote19.txt\n" + ClickPlace(2) + Click(40, 10) + kCloseVote + kSave + Type("viele.txt") +
                         Type("Rita");
    for (int i = 0; i < 240; ++i) script += kScrollDown;
    RunResult result = Run(charts + "\r\n", script + "text end.txt\n" + kEnde);
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_TRUE(Shows("vote19.txt", 5, ">Kategorie 019<"));
    EXPECT_TRUE(Shows("vote19.txt", 7, "║1.:n.s.")) << Screen("vote19.txt")[6];
    std::vector<std::vector<std::string>> votes(255, {"n.s.", "n.s.", "n.s.", "n.s.", "n.s."});
    votes[0][0] = "Wahl 001";
    votes[18][1] = "Wahl 019";
    EXPECT_EQ(ReadText(dir / "viele.txt"), Result("Rita", votes));
    // Scrolled to the end: the 255th category on the 17th list row.
    EXPECT_TRUE(Shows("end.txt", 5, "║Kategorie 239"));
    EXPECT_TRUE(Shows("end.txt", 21, "║Kategorie 255"));
    EXPECT_FALSE(Shows("end.txt", 22, "Kategorie"));
}

TEST_F(ChartsTest, WithoutCategoriesNothingIsClickableAndTheResultIsItsHeading) {
    std::string script = "text empty.txt\n" + ClickMain(1, 4) + "text still.txt\n" + kSave + Type("leer.txt") +
                         Type("") + kSave + Type("") + Type("Otto") + "text stdout.txt\n" + kEnde;
    RunResult result = Run("", script);
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_EQ(ReadText(dir / "still.txt"), ReadText(dir / "empty.txt"));
    EXPECT_EQ(ReadText(dir / "leer.txt"), "    Hier sind die Charts von \r\n\r\n");
    EXPECT_NE(ReadText(dir / "stdout.txt").find("Hier sind die Charts von Otto"), std::string::npos)
        << "an empty name writes to the standard output";
}

struct SaveFailureCase {
    const char* name;
    const char* badName;
    Fault fault;
    bool voterBeforeMessage;  // the failure comes only when the file is written
    const char* message;
    bool badFileLeft;
};

class ChartsSaveFailureTest : public ChartsTest, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(ChartsSaveFailureTest, SaysWhyAndAsksForTheNameAgainKeepingTheVotes) {
    const SaveFailureCase& c = GetParam();
    fault = c.fault;
    fs::create_directory(dir / "ordner");
    std::string script = ClickMain(1, 4) + ClickPlace(1) + Click(40, 10) + kCloseVote + kSave + Type(c.badName);
    if (c.voterBeforeMessage) script += Type("Anna");
    script += "text message.txt\n" + Type("gut.txt");
    if (!c.voterBeforeMessage) script += Type("Anna");
    RunResult result = Run(kSpiele, script + kEnde);
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_TRUE(Shows("message.txt", 14, "Und 'nen netten Dateinamen:"));
    EXPECT_TRUE(Shows("message.txt", 15, c.message)) << Screen("message.txt")[14];
    EXPECT_EQ(ReadText(dir / "gut.txt"),
              Result("Anna", {{"Siedler", "n.s.", "n.s.", "n.s.", "n.s."}, {"n.s.", "n.s.", "n.s.", "n.s.", "n.s."}}));
    EXPECT_EQ(fs::is_regular_file(dir / c.badName), c.badFileLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ChartsSaveFailureTest,
    ::testing::Values(SaveFailureCase{"AFolder", "ordner", {}, false, "Fehler 5: Zugriff verweigert", false},
                      SaveFailureCase{"NoDosName", "a*b.txt", {}, false, "Fehler 3: Pfad nicht gefunden", false},
                      SaveFailureCase{"CreateRefused",
                                      "wahl.txt",
                                      {"wahl.txt", FileOperation::Open, 1, 5},
                                      false,
                                      "Fehler 5: Zugriff verweigert",
                                      false},
                      SaveFailureCase{"DiskFullHalfWay",
                                      "wahl.txt",
                                      {"wahl.txt", FileOperation::Write, 4, 101},
                                      true,
                                      "Fehler 101: Schreibfehler (Datenträger voll?)",
                                      false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The menu's button: the dialog in text mode and back to the same menu,
// with the music playing throughout.
TEST_F(ChartsTest, TheMenusButtonRunsTheDialogWithTheMusicPlayingOn) {
    CopyIssueFiles(dir.path);
    std::string script =
        "wait 1500\nshot menu.png\nmouse 598 195\nclick left\nwait 500\n"
        "mouse 400 195\nclick left\nwait 1500\ntext dialog.txt\n" +
        ClickMain(1, 4) + ClickPlace(1) + Click(40, 9) + kCloseVote + kSave + Type("menu.txt") + Type("Jörg") + kEnde +
        "wait 1500\nshot back.png\nmouse 30 195\nclick left\nwait 500\n";
    fs::remove(dir / "music.wav");
    RunResult result = RunHeadless(dir.path, script, RunReader, {"--wav=music.wav"});
    ASSERT_EQ(result.exitCode, 0) << result.errorText;
    EXPECT_TRUE(Shows("dialog.txt", 2, ">>> Charts-voting <<<"));
    EXPECT_NE(ReadText(dir / "menu.txt").find("1     Vorwort zu dieser Ausgabe"), std::string::npos);
    PngImage menu, back;
    ASSERT_TRUE(ReadPng((dir / "menu.png").string(), menu));
    ASSERT_TRUE(ReadPng((dir / "back.png").string(), back));
    EXPECT_EQ(menu.width, back.width);
    EXPECT_EQ(menu.pixels, back.pixels);
    // From music 1 to quitting: no gap while the dialog ran.
    std::string wav = ReadText(dir / "music.wav");
    double seconds = static_cast<double>(wav.size() - 44) / 8008.0;
    EXPECT_GT(seconds, 5.0) << "the music stopped somewhere";
}

// Without the headless host, so that the machine stays for a look: a
// click on "Ende" as soon as the dialog is up.
TEST(ChartsMachine, EndeLeavesBlinkingOnTheHeapEmptyAndThePointerHidden) {
    TempDir dir("chartsm");
    std::ofstream(dir / "charts.txt", std::ios::binary) << Categories(20, 5);
    MachineSettings settings;
    settings.drive = dir.path.string();
    CreateMachine(settings);
    InitConsole();
    InitDialogKit();
    ConsoleTextMode();
    SetArticleTextMode();
    size_t freeBefore = HeapFreeTotal();
    // After the dialog's mouse reset, which centres the pointer.
    ScheduleEvent(ClockEvent::Host, MachineNowNs() + 10'000'000, [](uint64_t dueNs) {
        MouseHostMove(67 * 8, 2 * 8);
        MouseHostButtons(1);
        ScheduleEvent(ClockEvent::Host, dueNs + 50'000'000, [](uint64_t) { MouseHostButtons(0); });
    });
    RunChartsVoting();
    EXPECT_NE(PeekByte(kBiosDataSegment, kBdaModeControl) & 0x20, 0) << "blinking again";
    EXPECT_EQ(HeapFreeTotal(), freeBefore) << "every node and window freed";
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(MousePointerState().visible);
    EXPECT_EQ(TextAttribute(), 0x1E);
    DestroyMachine();
}

}  // namespace
