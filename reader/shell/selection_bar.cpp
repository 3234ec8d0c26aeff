#include "reader/shell/selection_bar.h"

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/runtime/program_state.h"
#include "platform/console/console.h"
#include "platform/graph/graph.h"
#include "reader/shell/menu_pages.h"
#include "reader/shell/mouse_services.h"

int16_t barRow = 0;
int16_t barColumn = 0;
[[maybe_unused]] static const bool barRowKept = RegisterProgramState(barRow);
[[maybe_unused]] static const bool barColumnKept = RegisterProgramState(barColumn);

namespace {

// The second codes of the cursor keys are their scan codes.
enum MenuKey : uint8_t {
    kKeyUp = kScanUp,
    kKeyDown = kScanDown,
    kKeyLeft = kScanLeft,
    kKeyRight = kScanRight,
    kKeyPageUp = kScanPageUp,
    kKeyPageDown = kScanPageDown,
    kKeyEnter = 0x0D,
};

constexpr int kBarLines = 11;
constexpr int kPageTurnDelayMs = 100;

bool IsCursorKey(uint8_t k) { return k == kKeyUp || k == kKeyDown || k == kKeyLeft || k == kKeyRight; }

bool BarCellUsed() { return slotUsed[menuPage][barRow][barColumn]; }

// Every move stops on a used cell; its own row or column always holds the
// cell it started from, so the search ends.
void MoveBar(uint8_t k) {
    do {
        switch (k) {
            case kKeyUp: barRow = barRow == 0 ? kMenuRows - 1 : barRow - 1; break;
            case kKeyDown: barRow = (barRow + 1) % kMenuRows; break;
            case kKeyLeft: barColumn = barColumn == 0 ? kMenuColumns - 1 : barColumn - 1; break;
            default: barColumn = (barColumn + 1) % kMenuColumns; break;
        }
    } while (!BarCellUsed());
}

// A point inside the bullet of the slot under the bar.
void PointAtBarSlot() {
    MouseCall(kMouseSetPosition, static_cast<uint16_t>(35 + 290 * barColumn),
              static_cast<uint16_t>(232 + 10 * barRow + 5 * menuPage));
}

}  // namespace

void DrawSelectionBar() {
    SetWriteMode(WriteMode::Xor);
    HideMousePointer();
    int top = 228 + 10 * barRow + 5 * menuPage;
    int left = 43 + 290 * barColumn, right = 315 + 290 * barColumn;
    for (int line = 0; line < kBarLines; ++line) DrawLine(left, top + line, right, top + line);
    SetWriteMode(WriteMode::Copy);
    ShowMousePointer();
}

void TogglePage() {
    DelayMs(kPageTurnDelayMs);
    HideMousePointer();
    DrawSelectionBar();
    DrawTitles(1 - menuPage);
    menuPage = static_cast<uint8_t>(1 - menuPage);
    barRow = menuPage;
    barColumn = 0;
    DrawSelectionBar();
    ShowMousePointer();
}

bool KeyIsDown() {
    if (PortIn(kKeyboardDataPort) & kBreakBit) return false;
    // Keys that piled up while the menu was busy are dropped: the head
    // catches up with the tail.
    PokeByte(kBiosDataSegment, kBdaKeyboardHead, PeekByte(kBiosDataSegment, kBdaKeyboardTail));
    return true;
}

bool HandleMenuKey() {
    if (!KeyIsDown()) return false;
    uint8_t k = ReadKey();
    if (k == 0) k = ReadKey();
    if (IsCursorKey(k)) DrawSelectionBar();
    switch (k) {
        case kKeyUp:
        case kKeyDown:
        case kKeyLeft:
        case kKeyRight: MoveBar(k); break;
        case kKeyPageUp:
        case kKeyPageDown: TogglePage(); break;
        case kKeyEnter: PointAtBarSlot(); break;
        default: break;
    }
    if (IsCursorKey(k)) DrawSelectionBar();
    return k == kKeyEnter;
}
