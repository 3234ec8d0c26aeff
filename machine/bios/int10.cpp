// The BIOS video service, interrupt 10h: a table of small handlers keyed
// by AH. At power-on it leaves the machine in text mode 3, as DOS starts.

#include "machine/bios/bios.h"
#include "machine/bios/int10_video.h"
#include "machine/core/interrupts.h"

static ServiceTable MakeVideoTable() {
    ServiceTable t;
    t.byFunction[0x00] = SetVideoMode;
    t.byFunction[0x01] = SetCursorShape;
    t.byFunction[0x02] = SetCursorPosition;
    t.byFunction[0x03] = GetCursorPosition;
    t.byFunction[0x05] = SelectActivePage;
    t.byFunction[0x06] = ScrollUp;
    t.byFunction[0x07] = ScrollDown;
    t.byFunction[0x08] = ReadCharacter;
    t.byFunction[0x09] = WriteCharacterAttribute;
    t.byFunction[0x0A] = WriteCharacter;
    t.byFunction[0x0C] = WritePixel;
    t.byFunction[0x0D] = ReadPixel;
    t.byFunction[0x0E] = TeletypeOutput;
    t.byFunction[0x0F] = GetVideoMode;
    t.byFunction[0x10] = PaletteService;
    t.byFunction[0x11] = CharacterSetService;
    t.byFunction[0x12] = AlternateSelect;
    t.byFunction[0x1A] = DisplayCombination;
    return t;
}

static const ServiceTable kVideoTable = MakeVideoTable();

static void VideoService(Registers& regs) { DispatchOnAh(kVideoTable, regs); }

void InstallVideoBios() {
    SetIntVec(0x10, VideoService);
    Registers regs;
    regs.ax = 0x0003;
    SetVideoMode(regs);
}
