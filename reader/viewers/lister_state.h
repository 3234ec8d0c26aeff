#pragma once
// Private to the text lister: its line records and its state.

#include <cstdint>
#include <string>

#include "machine/core/registers.h"
#include "machine/runtime/heap.h"

constexpr int kLineChars = 200;  // kept of each line
constexpr int kListRows = 24;    // text rows above the status bar
constexpr int kMaxFirstColumn = 180;

// One line of the file, one fixed-size record on the heap for each.
struct TextLine {
    uint8_t length;
    char text[kLineChars];
    TextLine* next;
    TextLine* prev;
};

// Alive for one call of ListTextFile.
struct ListerView {
    std::string fileName;  // at most 20 characters
    TextLine* firstLine = nullptr;
    TextLine* topLine = nullptr;
    int32_t topIndex = 0;
    int32_t lineCount = 0;
    uint8_t firstColumn = 1;
    uint8_t listerColour = 0x1E;
    uint8_t enteredAttribute = 0x07;
    HeapMark mark{};
};

// Kept from one call to the next.
struct ListerKeeps {
    bool mousePresent = false;
    uint16_t mouseButtons = 0;
    uint16_t mouseRow = 1;
    uint8_t cursorStart = 0, cursorEnd = 0;
    bool cursorHidden = false;
};

extern ListerView lister;
extern ListerKeeps listerKeeps;

void ReadTextLines();
// Tabs become 8 spaces each where they stand, bells become spaces; the
// line stays at most 255 characters.
void ExpandLine(std::string& line);

void SetTextColors(uint8_t foreground, uint8_t background);
uint8_t BodyAttribute();
uint8_t BarAttribute();
void HideTextCursor();
void RestoreTextCursor();
void DrawStatusBar();
void RedrawLister();
