/*
 * Draws the page held in menuPage over its background picture and maps a pointer position back to
 * the slot under it. RedrawMenu puts the picture up first, since ShowPcx256 starts graphics and
 * covers the screen, then titles, pointer window, pointer and selection bar. Drawing and hit
 * testing both place slots through SlotX and SlotY, so a bullet and its clickable box agree.
 */
#include "reader/shell/menu_pages.h"

#include "machine/runtime/program_state.h"
#include "platform/graph/graph.h"
#include "reader/shell/mouse_services.h"
#include "reader/shell/pcx256.h"
#include "reader/shell/selection_bar.h"

uint8_t menuPage = 0;
[[maybe_unused]] static const bool menuPageKept = RegisterProgramState(menuPage);

namespace {

constexpr const char* kMenuPicture = "KV8Menu";

// Colours are indices into the background picture's palette.
constexpr int kTitleColour = 4;
constexpr int kHeadingColour = 1;
constexpr int kTitleAreaColour = 15;
constexpr int kBulletColour = 3;

constexpr int kTitleAreaLeft = 3, kTitleAreaTop = 213, kTitleAreaRight = 636, kTitleAreaBottom = 476;
constexpr int kTitleIndent = 15;

// The bullet with its shadow: what the pointer must hit.
constexpr int kHitWidth = 12, kHitHeight = 10;

// The pointer never enters the heading artwork above the button bar.
constexpr int16_t kPointerLeft = 0, kPointerTop = 183, kPointerRight = 630, kPointerBottom = 463;

}  // namespace

int16_t SlotX(int column) { return static_cast<int16_t>(column == 0 ? 30 : 320); }
// Page 1 sits 5 pixels lower than page 0: row 3 is y 260 on page 0 and 265 on page 1.
int16_t SlotY(int page, int row) { return static_cast<int16_t>(230 + 10 * row + 5 * page); }

void RedrawMenu() {
    ShowPcx256(kMenuPicture);
    DrawTitles(menuPage);
    SetMouseWindow(kPointerLeft, kPointerTop, kPointerRight, kPointerBottom);
    ShowMousePointer();
    DrawSelectionBar();
}

void DrawTitles(int page) {
    SetDrawColour(kTitleColour);
    SetFillStyle(FillPattern::Solid, kTitleAreaColour);
    // Blanking the whole title area removes the other page's titles before this page's are drawn.
    FillBar(kTitleAreaLeft, kTitleAreaTop, kTitleAreaRight, kTitleAreaBottom);
    for (const MenuEntry& entry : MenuEntries()) {
        if (entry.isSlot && entry.slot.page == page) {
            DrawTitleItem(SlotX(entry.slot.column), SlotY(page, entry.slot.row), entry.slot.title);
        } else if (!entry.isSlot && entry.heading.page == page) {
            DrawHeading(entry.heading.x, entry.heading.y, kDefaultFont, 1, kHeadingColour, entry.heading.text);
            // DrawHeading left its own colour set; the following slot titles need the title colour
            // back.
            SetDrawColour(kTitleColour);
        }
    }
}

void DrawTitleItem(int16_t x, int16_t y, const std::string& title) {
    SetFillStyle(FillPattern::Empty, 0);
    // Shadow first, 2 pixels right and down, so the bullet at x..x+9, y..y+7 covers its upper-left
    // part; together they span 12 by 10 pixels, the hit box FindSlotAt uses.
    FillBar(x + 2, y + 2, x + 11, y + 9);
    SetFillStyle(FillPattern::LightBackSlash, kBulletColour);
    FillBar(x, y, x + 9, y + 7);
    DrawText(x + kTitleIndent, y, title);
}

void DrawHeading(int16_t x, int16_t y, int font, int size, int colour, const std::string& text) {
    SetDrawColour(colour);
    SetTextStyle(font, kHorizontal, size);
    DrawText(x, y, text);
}

const MenuSlot* FindSlotAt(int page, int16_t x, int16_t y) {
    for (const MenuEntry& entry : MenuEntries()) {
        if (!entry.isSlot || entry.slot.page != page) continue;
        int16_t left = SlotX(entry.slot.column), top = SlotY(page, entry.slot.row);
        // Right and bottom edges exclusive: the slot at 30, 260 answers for x 30 to 41 and y 260
        // to 269.
        if (x >= left && x < left + kHitWidth && y >= top && y < top + kHitHeight) return &entry.slot;
    }
    return nullptr;
}
