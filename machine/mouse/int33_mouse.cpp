// Interrupt 33h, the functions these programs call: reset (0), show (1),
// hide (2), position and buttons (3), set position (4), horizontal (7)
// and vertical (8) limits.
#include <algorithm>

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/core/machine_state.h"
#include "machine/mouse/mouse.h"
#include "machine/mouse/mouse_state.h"
#include "machine/pc_numbers.h"

static MouseState& Mouse() { return *CurrentMachine().devices.mouse; }

// Bit 7 of the stored mode byte is masked off, so 83h counts as text mode 3.
static bool TextModeNow() {
    uint8_t mode = BdaByte(kBdaVideoMode) & 0x7F;
    return mode <= 3 || mode == 7;
}

MouseRange MouseDriverRange() {
    switch (BdaByte(kBdaVideoMode) & 0x7F) {
        case 0x0D:
        case 0x13: return {320, 200};
        case 0x0F:
        case 0x10: return {640, 350};
        case 0x11:
        case 0x12: return {640, 480};
        // Any mode not listed, the text modes included, uses 640 by 200.
        default: return {640, 200};
    }
}

// Pulls the position back inside the current limits. The set-position, limit and host-move paths
// each call it after changing a value.
static void Clamp() {
    MouseState& m = Mouse();
    m.x = std::clamp(m.x, m.minX, m.maxX);
    m.y = std::clamp(m.y, m.minY, m.maxY);
}

static void ResetDriver() {
    MouseState& m = Mouse();
    MouseRange range = MouseDriverRange();
    // Reset hides the pointer and centres it within the mode's range: in mode 13h the limits
    // become 0-319 and 0-199 and the position 160,100.
    m.showCounter = -1;
    m.minX = 0;
    m.maxX = static_cast<int16_t>(range.width - 1);
    m.minY = 0;
    m.maxY = static_cast<int16_t>(range.height - 1);
    m.x = static_cast<int16_t>(range.width / 2);
    m.y = static_cast<int16_t>(range.height / 2);
}

static void Reset(Registers& regs) {
    ResetDriver();
    regs.ax = kMouseDriverPresent;
    // BX answers the number of buttons, 2.
    regs.bx = 2;
}

static void Show(Registers&) {
    // Show counts up only as far as 0, so shows while the pointer is visible do nothing, while
    // each hide needs its own show: from a visible 0, two hides give -2 and take two shows to show
    // again.
    if (Mouse().showCounter < 0) ++Mouse().showCounter;
}

static void Hide(Registers&) { --Mouse().showCounter; }

// Text mode positions come in whole cells, 8 units each.
static int16_t Reported(int16_t value) { return TextModeNow() ? static_cast<int16_t>(value & ~7) : value; }

static void GetPosition(Registers& regs) {
    regs.bx = Mouse().buttons;
    // In text mode x = 203 reads back as 200, with the low three bits cleared; the stored position
    // keeps 203.
    regs.cx = static_cast<uint16_t>(Reported(Mouse().x));
    regs.dx = static_cast<uint16_t>(Reported(Mouse().y));
}

static void SetPosition(Registers& regs) {
    Mouse().x = static_cast<int16_t>(regs.cx);
    Mouse().y = static_cast<int16_t>(regs.dx);
    Clamp();
    ++Mouse().setPositionCount;
}

static void SetHorizontalLimits(Registers& regs) {
    // The bounds may come in either order, and the smaller becomes the minimum; Clamp then moves
    // the pointer inside the new range.
    int16_t a = static_cast<int16_t>(regs.cx), b = static_cast<int16_t>(regs.dx);
    Mouse().minX = std::min(a, b);
    Mouse().maxX = std::max(a, b);
    Clamp();
}

static void SetVerticalLimits(Registers& regs) {
    int16_t a = static_cast<int16_t>(regs.cx), b = static_cast<int16_t>(regs.dx);
    Mouse().minY = std::min(a, b);
    Mouse().maxY = std::max(a, b);
    Clamp();
}

static void MouseService(Registers& regs) {
    switch (regs.ax) {
        case kMouseReset: Reset(regs); break;
        case kMouseShow: Show(regs); break;
        case kMouseHide: Hide(regs); break;
        case kMouseRead: GetPosition(regs); break;
        case kMouseSetPosition: SetPosition(regs); break;
        case kMouseHorizontalLimits: SetHorizontalLimits(regs); break;
        case kMouseVerticalLimits: SetVerticalLimits(regs); break;
        default: break;  // functions the programs never call
    }
}

void InitMouse() {
    CurrentMachine().devices.mouse = std::make_unique<MouseState>();
    ResetDriver();
}

void InstallMouseDriver() {
    InitMouse();
    SetIntVec(kMouseService, MouseService);
}

MousePointer MousePointerState() {
    const MouseState& m = Mouse();
    return {m.x, m.y, m.showCounter >= 0, TextModeNow()};
}

void MouseHostMove(int x, int y) {
    // Host values are clamped to the int16_t range first, so a far-off coordinate cannot wrap
    // before the driver limits apply.
    Mouse().x = static_cast<int16_t>(std::clamp(x, -32768, 32767));
    Mouse().y = static_cast<int16_t>(std::clamp(y, -32768, 32767));
    Clamp();
}

void MouseHostButtons(uint16_t buttons) { Mouse().buttons = buttons; }
uint16_t MouseButtonsHeld() { return Mouse().buttons; }
uint32_t MouseSetPositionCount() { return Mouse().setPositionCount; }
