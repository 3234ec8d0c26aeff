/*
 * Runs the charts dialog: a framed text window lists categories beside their votes, up to 18 rows
 * from dialog.scrollOffset, and a polling loop reads the mouse until "Ende" is clicked. A left
 * click on a filled row hands that category to VoteCategory. The other buttons save, or move the
 * offset by one and redraw. The categories and votes lists are walked in step, so each screen row
 * pairs the category and the vote at the same index. DrawChartsList records the last filled row,
 * which bounds where a click counts.
 */
#include "reader/charts/charts_voting.h"

#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/runtime/program_state.h"
#include "platform/console/console.h"
#include "reader/charts/charts_dialog.h"
#include "reader/charts/charts_file.h"
#include "reader/charts/dialog_kit.h"
#include "reader/shell/video_bios.h"

ChartsDialogState dialog;
[[maybe_unused]] static const bool dialogKept = RegisterProgramState(dialog);

namespace {

constexpr uint8_t kChartsAttribute = 0x1E;
constexpr int kFirstListRow = 4, kListRows = 18;
constexpr int kClickableColumns = 25;

void OpenChartsScreen() {
    SetTextAttribute(kChartsAttribute);
    OpenWindow(2, 1, 78, 24);
    WriteCentred(1, ">>> Charts-voting <<<");
    AddButton(10, 2, "Speichern");
    AddButton(65, 2, "Ende");
    AddButton(34, 3, "Scroll up");
    AddButton(33, 22, "Scroll down");
    DrawChartsList();
}

void RedrawAfterScroll() {
    TextMouseHide();
    DrawChartsList();
    TextMouseShow();
    WaitForMouseRelease();
}

void ScrollChartsUp() {
    if (dialog.scrollOffset == 0) return;
    --dialog.scrollOffset;
    RedrawAfterScroll();
}

// At the bottom end the last category stands on the 17th row.
void ScrollChartsDown() {
    // With 20 categories the offset stops at 3, because 20 <= 3 + 17 then holds; the list then
    // shows categories 3 to 19 on rows 4 to 20.
    if (charts.categoryCount <= dialog.scrollOffset + kListRows - 1) return;
    ++dialog.scrollOffset;
    RedrawAfterScroll();
}

// Gives false when "Ende" was clicked.
bool MainLoopPass() {
    TextMouseRead();
    int column = TextMouseColumn(), row = TextMouseRow();
    // A click counts only in columns 1 to 25, the name and colon, of a filled row. With offset 3,
    // a click on row 6 votes for category 6 - 4 + 3 = 5.
    if (TextMouseButtons() == kLeftButtonAlone && column >= 1 && column <= kClickableColumns && row >= kFirstListRow &&
        row <= dialog.listRowCount)
        VoteCategory(row - kFirstListRow + dialog.scrollOffset, row);
    if (ButtonClicked("Speichern")) SaveChartsResult();
    if (ButtonClicked("Scroll up")) ScrollChartsUp();
    if (ButtonClicked("Scroll down")) ScrollChartsDown();
    if (!ButtonClicked("Ende")) return true;
    // "Ende" is still held here; waiting for its release keeps that click from reaching whatever
    // runs after the dialog.
    WaitForMouseRelease();
    return false;
}

}  // namespace

void WaitForMouseRelease() {
    do {
        TextMouseRead();
    } while (TextMouseButtons() != 0);
}

std::string NameWithColon(const std::string& name) {
    constexpr size_t kColonColumn = 25;
    std::string row = name;
    // Names shorter than 24 characters are padded to 24 so the colon lands in column 25: "Pop"
    // gets 21 blanks. Longer names get the colon right after them.
    if (row.size() + 1 < kColonColumn) row.append(kColonColumn - 1 - row.size(), ' ');
    return row + ":";
}

void DrawChartsList() {
    // Both lists are stepped by the same offset, so category and vote stay paired row by row.
    StepList(charts.categories, dialog.scrollOffset);
    StepList(charts.votes, dialog.scrollOffset);
    // Starts one above the first list row, so an empty list leaves no row clickable in
    // MainLoopPass.
    dialog.listRowCount = kFirstListRow - 1;
    for (int row = kFirstListRow; row < kFirstListRow + kListRows; ++row) {
        GoToColumnRow(1, row);
        if (!AtListEnd(charts.categories)) {
            ChartsItem category, vote;
            GetListItem(charts.categories, category);
            GetListItem(charts.votes, vote);
            WriteInRowClearing(NameWithColon(TextOf(category.text)) + TextOf(vote.text));
            AdvanceList(charts.categories);
            AdvanceList(charts.votes);
            ++dialog.listRowCount;
        } else {
            ClearToEndOfRow();
        }
    }
    GoToColumnRow(1, kFirstListRow + kListRows);
}

void RunChartsVoting() {
    // With blinking off, attribute bit 7 gives a bright background. The buttons rely on this: 1Eh
    // swapped for a button becomes E1h.
    SetBlink(false);
    TextMouseReset();
    // A fresh state each run, so the list starts scrolled to the top.
    dialog = ChartsDialogState{};
    InitList(charts.categories);
    ReadChartsFile();
    InitList(charts.votes);
    InitVotes();
    OpenChartsScreen();
    TextMouseShow();
    while (MainLoopPass()) {}
    TextMouseHide();
    while (WindowOpen()) CloseWindow();
    SetBlink(true);
    FreeChartsData();
}
