#pragma once
// Private to the charts dialog: its state and the steps shared between its
// files.

#include <cstdint>
#include <string>

#include "reader/charts/charts_list.h"

struct ChartsDialogState {
    uint8_t scrollOffset = 0;   // categories scrolled off the top of the list
    uint16_t listRowCount = 0;  // 3 + the categories the last redraw showed
    // The vote of the open vote window, copied out of the votes list; its
    // places header refers to the list's own place nodes.
    ChartsItem vote;
};
extern ChartsDialogState dialog;

constexpr uint16_t kLeftButtonAlone = 1, kRightButtonAlone = 2;

void WaitForMouseRelease();
// The category's name and the ":" at column 25 (right after a longer name).
std::string NameWithColon(const std::string& name);

void DrawChartsList();
void VoteCategory(int index, int listRow);
// The line typed in a window of the prompt; note, when not empty, stands
// between the prompt and the input field.
std::string InputWindow(const std::string& prompt, const std::string& note = "");
void SaveChartsResult();
