// The vote window of one category, its five places, and the choice window
// from which a place is filled.
#include "platform/console/console.h"
#include "reader/charts/charts_dialog.h"
#include "reader/charts/charts_file.h"
#include "reader/charts/dialog_kit.h"

namespace {

constexpr int kFirstPlaceRow = 3;
constexpr int kScreenRows = 25;
constexpr const char* kNewEntry = "-> Neueingabe";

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

std::string ChooseEntry(int index, int clickedRow) {
    WaitForMouseRelease();
    TextMouseHide();
    ChartsItem category = CategoryAt(index);
    std::string name = TextOf(category.text);
    int entries = CountList(category.sub);
    int y = 0, h = 0;
    PlaceChoiceWindow(clickedRow, entries, y, h);
    OpenWindow(10, static_cast<int16_t>(y), 55, static_cast<int16_t>(h + y + 3));
    WriteCentred(1, name);
    RewindList(category.sub);
    for (int i = 0; i < h && !AtListEnd(category.sub); ++i) {
        ChartsItem entry;
        GetListItem(category.sub, entry);
        GoToColumnRow(1, 2 + i);
        WriteInRow(TextOf(entry.text));
        AdvanceList(category.sub);
    }
    if (entries <= h) {
        GoToColumnRow(1, 2 + entries);
        WriteInRow(kNewEntry);
    }
    TextMouseShow();
    do {
        TextMouseRead();
    } while (TextMouseButtons() != kLeftButtonAlone || TextMouseRow() < 2);
    // Any row past the entries, shown or not, asks for a new one.
    int picked = TextMouseRow() - 1;
    std::string chosen;
    if (picked <= entries) {
        StepList(category.sub, picked - 1);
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
