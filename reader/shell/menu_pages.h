#pragma once
// The two menu pages: their fixed table of contents, drawing them over the
// background picture, and which entry lies under the pointer.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class ViewerKind : uint8_t { TextArticle, Picture256, Picture16, QuitEntry };

constexpr int kMenuPages = 2;
constexpr int kMenuRows = 21;
constexpr int kMenuColumns = 2;

// Titles and file names are code page 437 bytes.
struct MenuSlot {
    uint8_t page;
    uint8_t column;
    uint8_t row;
    std::string title;
    std::string fileName;  // empty for the quit entry
    ViewerKind viewer;
};

struct MenuHeading {
    uint8_t page;
    int16_t x, y;
    std::string text;
};

// One entry of a page's table in drawing order: a slot or a heading.
struct MenuEntry {
    bool isSlot;
    MenuSlot slot;
    MenuHeading heading;
};

extern uint8_t menuPage;  // the page shown, 0 or 1

const std::vector<MenuEntry>& MenuEntries();
// True exactly where a page's table has a slot, indexed [page][row][column].
using SlotTable = std::array<std::array<std::array<bool, kMenuColumns>, kMenuRows>, kMenuPages>;
extern const SlotTable slotUsed;

// The top-left corner of a slot's bullet.
int16_t SlotX(int column);
int16_t SlotY(int page, int row);

// Rebuilds the whole menu screen for menuPage: graphics mode, background
// picture, titles, pointer window and pointer, selection bar.
void RedrawMenu();
// Paints the title area and the entries of a page; leaves the drawing
// colour at 4 and the default font.
void DrawTitles(int page);
void DrawTitleItem(int16_t x, int16_t y, const std::string& title);
void DrawHeading(int16_t x, int16_t y, int font, int size, int colour, const std::string& text);
// The slot whose bullet (with its shadow) holds the point, or null.
const MenuSlot* FindSlotAt(int page, int16_t x, int16_t y);
