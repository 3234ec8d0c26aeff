// The vote window of one category, its five places, and the choice window
// from which a place is filled.
#include <algorithm>

#include "platform/console/console.h"
#include "reader/charts/charts_dialog.h"
#include "reader/charts/charts_file.h"
#include "reader/charts/dialog_kit.h"

namespace {

constexpr int kFirstPlaceRow = 3;
constexpr int kScreenRows = 25;
constexpr const char* kNewEntry = "-> Neueingabe";
constexpr const char* kMoreEntries = "-> weiter";
constexpr int kFirstEntryRow = 2;

ChartsItem CategoryAt(int index) {
    StepList(charts.categories, index);
    ChartsItem category;
    GetListItem(charts.categories, category);
    return category;
}

void WritePlaceRow(int p, int row, const std::string& text) {
    GoToColumnRow(1, row);
    WriteInRowClearing(std::to_string(p + 1) + ".:" + text);
}

// Where the choice window's frame starts (y, in the vote window) and how
// many entries it shows (h), so that its bottom stays on the screen.
void PlaceChoiceWindow(int clickedRow, int entries, int& y, int& h) {
    int wy = WindowMin() >> 8;  // 0-based screen row of the vote window's inside
    // The frame's bottom row on the screen is wy + y + h + 3.
    int room = kScreenRows - 3 - wy;
    if (clickedRow + entries <= room) {
        y = clickedRow;
        h = entries;
    } else if (entries >= room) {
        y = 1;
        h = room - 1;
    } else {
        h = entries;
        y = room - entries;
    }
}

// A page of the choice window: the category's name, up to h entries from
// entry first (0-based) on, and below them "-> weiter" on the window's last
// row while entries are left over, otherwise "-> Neueingabe". Gives how
// many entries the page shows.
int DrawChoicePage(const std::string& name, CursorList entries, int first, int h, bool& more) {
    int n = CountList(entries);
    int shown = std::min(h, n - first);
    more = first + shown < n;
    ClearScreen();
    WriteCentred(1, name);
    StepList(entries, first);
    for (int i = 0; i < shown; ++i) {
        ChartsItem entry;
        GetListItem(entries, entry);
        GoToColumnRow(1, kFirstEntryRow + i);
        WriteInRow(TextOf(entry.text));
        AdvanceList(entries);
    }
    GoToColumnRow(1, kFirstEntryRow + shown);
    WriteInRow(more ? kMoreEntries : kNewEntry);
    return shown;
}

// A long category is shown a page at a time, so that every entry can be
// seen before it is picked and the new entry's row can be reached; a row
// picks only the entry it shows.
std::string ChooseEntry(int index, int clickedRow) {
    WaitForMouseRelease();
    TextMouseHide();
    ChartsItem category = CategoryAt(index);
    std::string name = TextOf(category.text);
    int entries = CountList(category.sub);
    int y = 0, h = 0;
    PlaceChoiceWindow(clickedRow, entries, y, h);
    OpenWindow(10, static_cast<int16_t>(y), 55, static_cast<int16_t>(h + y + 3));
    int first = 0;
    bool more = false;
    int shown = DrawChoicePage(name, category.sub, first, h, more);
    TextMouseShow();
    int row = 0;
    for (;;) {
        do {
            TextMouseRead();
        } while (TextMouseButtons() != kLeftButtonAlone || TextMouseRow() < kFirstEntryRow);
        row = TextMouseRow() - kFirstEntryRow;
        if (!more || row != shown) break;
        first += shown;
        TextMouseHide();
        shown = DrawChoicePage(name, category.sub, first, h, more);
        TextMouseShow();
        WaitForMouseRelease();
    }
    // The "-> Neueingabe" row and the empty rows below it ask for a new one.
    std::string chosen;
    if (row < shown) {
        StepList(category.sub, first + row);
        ChartsItem entry;
        GetListItem(category.sub, entry);
        chosen = TextOf(entry.text);
    } else {
        chosen = InputWindow("Na, was soll's denn sein?");
    }
    CloseWindow();
    WaitForMouseRelease();
    return chosen;
}

void SetPlace(int p, int row, const std::string& text) {
    TextMouseHide();
    ChartsItem& vote = dialog.vote;
    StepList(vote.sub, p);
    ChartsItem place;
    GetListItem(vote.sub, place);
    place.text = MakeShortText(text);
    SetListItem(vote.sub, place);
    WritePlaceRow(p, row, text);
    TextMouseShow();
    RewindList(vote.sub);
    GetListItem(vote.sub, place);
    vote.text = place.text;
    SetListItem(charts.votes, vote);
}

}  // namespace

void VoteCategory(int index, int listRow) {
    TextMouseHide();
    OpenWindow(20, 3, 60, 13);
    std::string name = TextOf(CategoryAt(index).text);
    StepList(charts.votes, index);
    GetListItem(charts.votes, dialog.vote);
    CursorList places = dialog.vote.sub;
    RewindList(places);
    for (int p = 0; p < kPlaces; ++p) {
        ChartsItem place;
        GetListItem(places, place);
        WritePlaceRow(p, kFirstPlaceRow + p, TextOf(place.text));
        AdvanceList(places);
    }
    WriteCentred(1, ">" + name + "<");
    TextMouseShow();
    WaitForMouseRelease();
    for (;;) {
        TextMouseRead();
        int row = TextMouseRow();
        if (TextMouseButtons() == kLeftButtonAlone && row >= kFirstPlaceRow && row < kFirstPlaceRow + kPlaces)
            SetPlace(row - kFirstPlaceRow, row, ChooseEntry(index, row));
        if (TextMouseButtons() == kRightButtonAlone) break;
    }
    WaitForMouseRelease();
    TextMouseHide();
    CloseWindow();
    GoToColumnRow(1, listRow);
    ClearToEndOfRow();
    WriteInRow(NameWithColon(name) + TextOf(dialog.vote.text));
    GoToColumnRow(1, listRow + 1);
    TextMouseShow();
}
