/*
 * Loads the chart categories and their entries from the text file into cursor lists, builds one
 * vote of five unset places per category, and writes the voting result. ReadChartsFile must come
 * before InitVotes, which takes the number of votes from the category count. WriteChartsResult
 * walks the votes in order and numbers them from 1, so the n-th vote stands for the n-th category.
 * The result file's operations run with the run time's I/O checks off and report DOS errors
 * instead of stopping the program.
 */
#include "reader/charts/charts_file.h"

#include "machine/runtime/program_state.h"

ChartsData charts;
[[maybe_unused]] static const bool chartsKept = RegisterProgramState(charts);

namespace {

const char* const kChartsFile = "charts.txt";
const char* const kResultHeading = "    Hier sind die Charts von ";
constexpr size_t kFilledWidth = 26, kUnfilledFrom = 25;
constexpr size_t kPointsWidth = 40;
// The count, the list's scroll offset and the result's category numbers
// are all 8 bits; a longer file would give votes to the wrong categories.
constexpr int kMostCategories = 255;

// An empty line, or one starting with a space, ends both an entry list and the category list.
bool EndsTheList(const std::string& line) { return line.empty() || line[0] == ' '; }

ChartsItem Item(const std::string& text) {
    ChartsItem item;
    item.text = MakeShortText(text);
    return item;
}

// Reads entry lines into the category under the cursor; gives the line
// that ended them.
std::string ReadEntries(TextFile& file) {
    ChartsItem category;
    GetListItem(charts.categories, category);
    for (;;) {
        std::string line = ReadTextLine(file);
        // A line starting with '>' is the next category's heading: it ends these entries and is
        // handed back, and ReadChartsFile drops that first character from the name.
        bool entry = !EndsTheList(line) && line[0] != '>';
        if (entry) {
            // The category is copied out, extended and written back, so the node's own sub-list
            // header gets the new head when the first entry is appended.
            AppendListItem(category.sub, Item(line));
            SetListItem(charts.categories, category);
        }
        // At the end of the file the last line read is handed back even when it was an entry, and
        // ReadChartsFile's loop then stops on AtTextEnd.
        if (!entry || AtTextEnd(file)) return line;
    }
}

// A file operation with the run time's checks off: its DOS error.
template <typename Operation>
int Unchecked(Operation operation) {
    bool checks = IoChecksOn();
    SetIoChecks(false);
    // A pending error is read and dropped first, so the result afterwards belongs to this
    // operation alone; the caller's check setting is then put back.
    IoResult();
    operation();
    int error = IoResult();
    SetIoChecks(checks);
    return error;
}

}  // namespace

void ReadChartsFile() {
    TextFile file;
    OpenTextFile(file, kChartsFile);
    charts.categoryCount = 0;
    std::string line = ReadTextLine(file);
    while (charts.categoryCount < kMostCategories && !AtTextEnd(file) && !EndsTheList(line)) {
        ++charts.categoryCount;
        AppendListItem(charts.categories, Item(line.substr(1)));
        line = ReadEntries(file);
    }
    CloseTextFile(file);
    RewindList(charts.categories);
}

void InitVotes() {
    for (int i = 0; i < charts.categoryCount; ++i) {
        // The vote's own text starts as "n.s." like its places.
        ChartsItem vote = Item(kNotSet);
        for (int p = 0; p < kPlaces; ++p) AppendListItem(vote.sub, Item(kNotSet));
        AppendListItem(charts.votes, vote);
    }
    RewindList(charts.votes);
}

void FreeChartsData() {
    FreeList(charts.categories);
    FreeList(charts.votes);
}

int OpenChartsResult(TextFile& file, const std::string& name) {
    return Unchecked([&] { CreateTextFile(file, name); });
}

void RemoveChartsResult(const std::string& name) {
    Unchecked([&] { EraseFile(name); });
}

std::string ResultLine(uint8_t k, const std::string& text, int points) {
    std::string line = std::to_string(k) + "     " + text;
    // For k = 3, text "Abc" and 5 points: "3     Abc", 23 spaces to fill 26 columns, then 39
    // spaces and "5"; a text of 25 or more characters gets no fill.
    if (text.size() < kUnfilledFrom) line.append(kFilledWidth - text.size(), ' ');
    std::string number = std::to_string(points);
    line.append(kPointsWidth - number.size(), ' ');
    return line + number;
}

int WriteChartsResult(TextFile& file, const std::string& voter) {
    auto writeLine = [&](const std::string& line) { return Unchecked([&] { WriteTextLine(file, line); }); };
    int error = writeLine(kResultHeading + voter);
    if (!error) error = writeLine("");
    // Eight bits are enough for k, as there are at most 255 categories.
    uint8_t k = 0;
    for (RewindList(charts.votes); !error && !AtListEnd(charts.votes); AdvanceList(charts.votes)) {
        ++k;
        ChartsItem vote;
        GetListItem(charts.votes, vote);
        // Places score 5 for the first down to 1 for the fifth.
        int points = kPlaces;
        for (RewindList(vote.sub); !error && !AtListEnd(vote.sub); AdvanceList(vote.sub)) {
            ChartsItem place;
            GetListItem(vote.sub, place);
            error = writeLine(ResultLine(k, TextOf(place.text), points--));
        }
        if (!error) error = writeLine("");
    }
    // The file is closed even after a failed write; a write error is reported ahead of the close's
    // own error.
    int closeError = Unchecked([&] { CloseTextFile(file); });
    return error ? error : closeError;
}
