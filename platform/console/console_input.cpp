// The keyboard through the BIOS: key test, key read with the second code of
// an extended key kept here, and line input.
#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "platform/console/console.h"
#include "platform/console/console_state.h"

namespace {
constexpr uint8_t kEnter = 0x0D, kBackspace = 0x08;
constexpr size_t kLineLimit = 255;
// Takes the last echoed character off the screen. At the window's left
// edge the echo had wrapped: the character stands at the end of the row
// above.
void EraseEcho() {
    const ConsoleState& s = Console();
    int width = s.windowRight - s.windowLeft + 1;
    int row = CursorRow();
    if (CursorColumn() > 1 || row <= 1) {
        WriteString("\b \b");
        return;
    }
    GoToColumnRow(width, row - 1);
    WriteChar(' ');  // wraps the cursor back to where it was
    GoToColumnRow(width, row - 1);
}
}  // namespace

bool KeyPressed() {
    CheckBreak();
    if (Console().pendingExtendedCode >= 0) {
        SafePoint();
        return true;
    }
    Registers regs;
    regs.ax = ServiceAx(kKeyboardTest);
    Intr(kKeyboardService, regs);
    return !(regs.flags & kZeroFlag);
}

uint8_t ReadKey() {
    CheckBreak();
    ConsoleState& s = Console();
    if (s.pendingExtendedCode >= 0) {
        SafePoint();
        uint8_t code = static_cast<uint8_t>(s.pendingExtendedCode);
        s.pendingExtendedCode = -1;
        return code;
    }
    Registers regs;
    regs.ax = ServiceAx(kKeyboardRead);
    Intr(kKeyboardService, regs);
    if (regs.ax == 0) CheckBreak();  // the word Ctrl+Break leaves
    if (regs.al() == 0) s.pendingExtendedCode = regs.ah();
    return regs.al();
}

std::string ReadLine() {
    // A second code left from an earlier key is no typed character.
    Console().pendingExtendedCode = -1;
    std::string line;
    for (;;) {
        uint8_t key = ReadKey();
        if (key == 0) {
            ReadKey();  // extended keys do not edit the line
            continue;
        }
        if (key == kEnter) break;
        if (key == kBackspace) {
            if (!line.empty()) {
                line.pop_back();
                EraseEcho();
            }
            continue;
        }
        if (line.size() < kLineLimit && key >= 0x20) {
            line += static_cast<char>(key);
            WriteChar(key);
        }
    }
    WriteLineEnd();
    return line;
}
