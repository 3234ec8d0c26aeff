// Palette and DAC services (10h, subfunction in AL): the 16 attribute
// palette registers and the border, blink or bright background, and the
// DAC registers one by one or as a table at ES:DX. The EGA has no DAC, so
// the DAC functions do nothing there.

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/bios/int10_video.h"
#include "machine/core/memory.h"
#include "machine/vga/vga.h"

static constexpr int kPaletteRegisters = 16;  // then the border, in a table of 17
static constexpr uint8_t kModeSelectBlink = 0x20;

static uint32_t TableByte(const Registers& regs, int i) {
    return LinearAddress(regs.es, static_cast<uint16_t>(regs.dx + i));
}

static bool HasDac() { return VgaAdapterKind() == AdapterKind::Vga; }

static void SetPaletteRegister(Registers& regs) {
    if (regs.bl() < kPaletteRegisters) VgaSetPaletteRegister(regs.bl(), regs.bh());
}

static void SetBorder(Registers& regs) { VgaSetOverscan(regs.bh()); }

static void SetAllPaletteRegisters(Registers& regs) {
    for (int i = 0; i < kPaletteRegisters; ++i) VgaSetPaletteRegister(i, RawReadByte(TableByte(regs, i)));
    VgaSetOverscan(RawReadByte(TableByte(regs, kPaletteRegisters)));
}

// BL = 0: attribute bit 7 gives bright backgrounds; BL = 1: it blinks.
static void SetBlink(Registers& regs) {
    bool blink = regs.bl() != 0;
    VgaSetBlink(blink);
    uint8_t copy = BdaByte(kBdaModeControl);
    SetBdaByte(kBdaModeControl, blink ? (copy | kModeSelectBlink) : (copy & ~kModeSelectBlink));
}

static void GetPaletteRegister(Registers& regs) {
    if (regs.bl() < kPaletteRegisters) regs.setBh(VgaPaletteRegister(regs.bl()));
}

static void GetBorder(Registers& regs) { regs.setBh(VgaOverscan()); }

static void GetAllPaletteRegisters(Registers& regs) {
    for (int i = 0; i < kPaletteRegisters; ++i) RawWriteByte(TableByte(regs, i), VgaPaletteRegister(i));
    RawWriteByte(TableByte(regs, kPaletteRegisters), VgaOverscan());
}

static void SetDacRegister(Registers& regs) {
    if (HasDac()) VgaSetDacEntry(regs.bx & 0xFF, regs.dh(), regs.ch(), regs.cl());
}

// CX registers from BX on, three bytes each (red, green, blue) at ES:DX.
static void SetDacBlock(Registers& regs) {
    if (!HasDac()) return;
    for (int i = 0; i < regs.cx && regs.bx + i < 256; ++i) {
        VgaSetDacEntry(regs.bx + i, RawReadByte(TableByte(regs, 3 * i)), RawReadByte(TableByte(regs, 3 * i + 1)),
                       RawReadByte(TableByte(regs, 3 * i + 2)));
    }
}

static void GetDacRegister(Registers& regs) {
    if (!HasDac()) return;
    uint8_t red, green, blue;
    VgaDacEntry(regs.bl(), &red, &green, &blue);
    regs.setDh(red);
    regs.setCh(green);
    regs.setCl(blue);
}

static void GetDacBlock(Registers& regs) {
    if (!HasDac()) return;
    for (int i = 0; i < regs.cx && regs.bx + i < 256; ++i) {
        uint8_t rgb[3];
        VgaDacEntry(regs.bx + i, &rgb[0], &rgb[1], &rgb[2]);
        for (int c = 0; c < 3; ++c) RawWriteByte(TableByte(regs, 3 * i + c), rgb[c]);
    }
}

void PaletteService(Registers& regs) {
    if (VgaAdapterKind() == AdapterKind::Hercules) return;  // no palette at all
    static constexpr Subfunction kTable[] = {
        {0x00, SetPaletteRegister},
        {0x01, SetBorder},
        {0x02, SetAllPaletteRegisters},
        {0x03, SetBlink},
        {0x07, GetPaletteRegister},
        {0x08, GetBorder},
        {0x09, GetAllPaletteRegisters},
        {0x10, SetDacRegister},
        {0x12, SetDacBlock},
        {0x15, GetDacRegister},
        {0x17, GetDacBlock},
    };
    DispatchSubfunction(kTable, regs.al(), regs);
}
