/*
 * Wraps the BIOS video service calls the reader makes directly (mode set, screen refresh on or
 * off, blink) and keeps one block of DOS conventional memory for tables the BIOS reads by segment
 * and offset. ProgramDataSegment takes the block from DOS on its first call. PlaceProgramTable
 * copies a table to that table's fixed offset and returns the offset for DX or BP. The segment is
 * registered as program state.
 */
#include "reader/shell/video_bios.h"

#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/pc_numbers.h"
#include "machine/runtime/dos_memory.h"
#include "machine/runtime/program_state.h"

namespace {
constexpr uint16_t kAlternateSelect = ServiceAx(kVideoAlternate);
constexpr uint8_t kScreenRefreshFunction = 0x36;
}  // namespace

void SetBiosVideoMode(uint8_t mode) {
    Registers regs;
    regs.ax = mode;
    Intr(kVideoService, regs);
}

void SetScreenRefresh(bool off) {
    Registers regs;
    // AL is 1 to turn refresh off and 0 to turn it on; BL names the subfunction.
    regs.ax = static_cast<uint16_t>(kAlternateSelect | (off ? 1 : 0));
    regs.bx = kScreenRefreshFunction;
    Intr(kVideoService, regs);
}

void SetBlink(bool blink) {
    Registers regs;
    regs.ax = ServiceAx(kVideoPalette, 0x03);
    regs.bx = blink ? 1 : 0;
    Intr(kVideoService, regs);
}

namespace {
constexpr uint16_t kTableBytes = 0x1400 + 17;  // the attribute palette is the last table
uint16_t dataSegment = 0;                      // taken from DOS at the first need, given back at the program's end
[[maybe_unused]] const bool dataSegmentKept = RegisterProgramState(dataSegment);
}  // namespace

uint16_t ProgramDataSegment() {
    // Zero means not yet taken; (0x1411 + 15) / 16 rounds up to 322 paragraphs.
    if (dataSegment == 0) dataSegment = AllocateDosParagraphs((kTableBytes + 15) / 16);
    return dataSegment;
}

uint16_t PlaceProgramTable(ProgramTable table, const uint8_t* bytes, size_t count) {
    uint16_t offset = static_cast<uint16_t>(table);
    CopyToMemory(ProgramDataSegment(), offset, bytes, count);
    return offset;
}
