// The charts' lists, "charts.txt" read into categories and entries, and the
// result file to the byte.
#include "reader/charts/charts_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "machine/machine.h"
#include "machine/runtime/runtime.h"
#include "tests/reader/headless_run.h"

namespace {

// Every test gets a machine whose drive is a temporary directory, with the charts data emptied;
// TearDown destroys the machine.
class ChartsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MachineSettings settings;
        settings.drive = dir.path.string();
        CreateMachine(settings);
        charts = ChartsData{};
    }
    void TearDown() override { DestroyMachine(); }
    void Read(const std::string& file) {
        // Written in binary so that the \r\n line ends reach the reader unchanged.
        std::ofstream(dir / "charts.txt", std::ios::binary) << file;
        ReadChartsFile();
    }
    // Each category as "name: entry|entry".
    std::vector<std::string> Categories() {
        std::vector<std::string> out;
        CursorList list = charts.categories;
        for (RewindList(list); !AtListEnd(list); AdvanceList(list)) {
            ChartsItem category;
            GetListItem(list, category);
            std::string line = TextOf(category.text) + ":";
            CursorList entries = category.sub;
            for (RewindList(entries); !AtListEnd(entries); AdvanceList(entries)) {
                ChartsItem entry;
                GetListItem(entries, entry);
                // The first entry follows ": " and later ones follow "|", so a category without
                // entries stays "A:".
                line += (line.back() == ':' ? " " : "|") + TextOf(entry.text);
            }
            out.push_back(line);
        }
        return out;
    }
    // Category and place are 0-based: (1, 4) is place 5 of the second category, the one worth 1
    // point.
    void SetPlaceText(int category, int place, const std::string& text) {
        StepList(charts.votes, category);
        ChartsItem vote;
        GetListItem(charts.votes, vote);
        StepList(vote.sub, place);
        ChartsItem item;
        item.text = MakeShortText(text);
        SetListItem(vote.sub, item);
    }
    TempDir dir{"chartsfile"};
};

TEST_F(ChartsFileTest, InsertGoesBeforeTheCursorAndBecomesCurrent) {
    auto item = [](const char* text) {
        ChartsItem i;
        i.text = MakeShortText(text);
        return i;
    };
    CursorList list;
    InitList(list);
    // Each insert goes before the cursor and becomes current, so these four calls build a, b, c, d
    // in order.
    InsertListItem(list, item("b"));  // empty list: the first node
    AdvanceList(list);
    InsertListItem(list, item("d"));  // past the end: the last node
    RewindList(list);
    InsertListItem(list, item("a"));  // at the head: the new first node
    AdvanceList(list);
    AdvanceList(list);
    // Two advances from a reach d, so c lands between b and d.
    InsertListItem(list, item("c"));  // between b and d
    ChartsItem got;
    GetListItem(list, got);
    EXPECT_EQ(TextOf(got.text), "c");
    std::string order;
    for (RewindList(list); !AtListEnd(list); AdvanceList(list)) {
        GetListItem(list, got);
        order += TextOf(got.text);
    }
    EXPECT_EQ(order, "abcd");
    GetListItem(list, got);  // at the end: left as it was
    EXPECT_EQ(TextOf(got.text), "d");
    FreeList(list);
    // After FreeList every heap byte is free again.
    EXPECT_EQ(HeapFreeTotal(), HeapCapacity());
}

struct ReadCase {
    const char* name;
    const char* file;
    std::vector<std::string> categories;
};

class ChartsReadTest : public ChartsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ChartsReadTest, FindsTheCategoriesAndTheirEntries) {
    Read(GetParam().file);
    EXPECT_EQ(Categories(), GetParam().categories);
    EXPECT_EQ(charts.categoryCount, GetParam().categories.size());
}

// Each line ending in \r\n; the first line opens a category whatever its first character, a line
// that is empty or starts with a space ends the reading, and a header left with no following line
// makes no category.
INSTANTIATE_TEST_SUITE_P(
    Files, ChartsReadTest,
    ::testing::Values(
        ReadCase{"TwoHeadersAndAnEmptyLine",
                 ">Spiele\r\nDoom\r\nSiedler\r\n>Demos\r\nLuna\r\n\r\n",
                 {"Spiele: Doom|Siedler", "Demos: Luna"}},
        ReadCase{"ASpaceEndsTheList", ">A\r\neins\r\n zwei\r\n>B\r\ndrei\r\n", {"A: eins"}},
        ReadCase{"AnEmptyLineEndsTheList", ">A\r\neins\r\n\r\n>B\r\ndrei\r\n", {"A: eins"}},
        ReadCase{"AHeaderAsTheLastLineIsNoCategory", ">A\r\neins\r\n>B\r\n", {"A: eins"}},
        ReadCase{"AHeaderWithoutLineEndAtTheEnd", ">A\r\neins\r\n>B", {"A: eins"}},
        ReadCase{"TheLastEntryWithoutLineEnd", ">A\r\neins\r\nzwei", {"A: eins|zwei"}},
        ReadCase{"TheFirstLineIsAHeaderWhatever", "#Erste\r\nx\r\n>Zweite\r\ny\r\n", {"Erste: x", "Zweite: y"}},
        ReadCase{"AHeaderWithoutEntries", ">A\r\n>B\r\nb\r\n", {"A:", "B: b"}}, ReadCase{"EmptyFile", "", {}},
        ReadCase{"FirstLineEmpty", "\r\n>A\r\na\r\n", {}}, ReadCase{"FirstLineASpace", " >A\r\na\r\n", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ChartsFileTest, ReadingStopsAfterThe255thCategory) {
    std::string file;
    // 274 categories, 19 more than the 255 that are kept.
    for (int i = 1; i <= 274; ++i) file += ">K" + std::to_string(i) + "\r\ne" + std::to_string(i) + "\r\n";
    Read(file);
    InitVotes();
    EXPECT_EQ(charts.categoryCount, 255);
    std::vector<std::string> categories = Categories();
    ASSERT_EQ(categories.size(), 255u);
    EXPECT_EQ(categories.back(), "K255: e255") << "the last one read keeps its entries";
    EXPECT_EQ(CountList(charts.votes), 255) << "a vote for every category";
    FreeChartsData();
}

// Points run from 5 for place 1 down to 1 for place 5, and places without a text are written as
// "n.s.".
TEST_F(ChartsFileTest, ResultHasFivePlacesPerCategoryWithTheirPoints) {
    Read(">A\r\na\r\n>B\r\nb\r\n>C\r\nc\r\n");
    InitVotes();
    const std::string text24 = "Vierundzwanzig Zeichen!!";
    const std::string text25 = "Fuenfundzwanzig Zeichen!!";
    ASSERT_EQ(text24.size(), 24u);
    ASSERT_EQ(text25.size(), 25u);
    SetPlaceText(0, 0, text24);
    SetPlaceText(0, 1, text25);
    SetPlaceText(1, 4, "x");
    TextFile file;
    ASSERT_EQ(OpenChartsResult(file, "wahl.txt"), 0);
    // The voter's name bytes go into the heading unchanged.
    ASSERT_EQ(WriteChartsResult(file, "J\x94rg"), 0);

    // A text shorter than 25 characters is padded to 26, while one of exactly 25 is not padded: 24
    // + 2, 25 + 0, 4 + 22 and 1 + 25.
    auto line = [](const std::string& k, const std::string& text, int fill, int points) {
        return k + "     " + text + std::string(static_cast<size_t>(fill), ' ') + std::string(39, ' ') +
               std::to_string(points) + "\r\n";
    };
    std::string expected = "    Hier sind die Charts von J\x94rg\r\n\r\n";
    expected += line("1", text24, 2, 5) + line("1", text25, 0, 4) + line("1", "n.s.", 22, 3) +
                line("1", "n.s.", 22, 2) + line("1", "n.s.", 22, 1) + "\r\n";
    expected += line("2", "n.s.", 22, 5) + line("2", "n.s.", 22, 4) + line("2", "n.s.", 22, 3) +
                line("2", "n.s.", 22, 2) + line("2", "x", 25, 1) + "\r\n";
    expected += line("3", "n.s.", 22, 5) + line("3", "n.s.", 22, 4) + line("3", "n.s.", 22, 3) +
                line("3", "n.s.", 22, 2) + line("3", "n.s.", 22, 1) + "\r\n";
    EXPECT_EQ(ReadText(dir / "wahl.txt"), expected);
    // "1" + 5 spaces + 26 + 39 spaces + "5" = 72 characters, plus \r\n.
    EXPECT_EQ(line("3", "n.s.", 22, 5).size(), 72u + 2);
    FreeChartsData();
    // FreeChartsData must return every node of categories and votes to the heap.
    EXPECT_EQ(HeapFreeTotal(), HeapCapacity()) << "every node freed";
}

TEST_F(ChartsFileTest, WithoutCategoriesTheResultIsTheHeadingAndAnEmptyLine) {
    Read("");
    InitVotes();
    TextFile file;
    ASSERT_EQ(OpenChartsResult(file, "leer.txt"), 0);
    ASSERT_EQ(WriteChartsResult(file, ""), 0);
    // With no categories the result is only the heading with an empty name, followed by an empty
    // line.
    EXPECT_EQ(ReadText(dir / "leer.txt"), "    Hier sind die Charts von \r\n\r\n");
}

TEST_F(ChartsFileTest, FailuresAreGivenBackAsDosErrorsWithoutAStop) {
    Read(">A\r\na\r\n");
    InitVotes();
    std::filesystem::create_directory(dir / "ordner");
    TextFile file;
    // A folder of that name is refused with kAccessDenied, and a name with '*' fails with
    // kPathNotFound.
    EXPECT_EQ(OpenChartsResult(file, "ordner"), kAccessDenied);
    EXPECT_EQ(OpenChartsResult(file, "a*b.txt"), kPathNotFound);
    // The third write to voll.txt fails; the file keeps the heading and the empty line written
    // before it.
    InjectFileFault("voll.txt", FileOperation::Write, 3, kDiskWriteError);
    ASSERT_EQ(OpenChartsResult(file, "voll.txt"), 0);
    EXPECT_EQ(WriteChartsResult(file, "Anna"), kDiskWriteError);
    EXPECT_EQ(file.handle, nullptr) << "closed after the failed write";
    EXPECT_EQ(ReadText(dir / "voll.txt"), "    Hier sind die Charts von Anna\r\n\r\n");
    RemoveChartsResult("voll.txt");
    EXPECT_FALSE(std::filesystem::exists(dir / "voll.txt"));
    // Failures come back as return codes, and the run time's I/O checking is left on afterwards.
    EXPECT_TRUE(IoChecksOn());
}

}  // namespace
