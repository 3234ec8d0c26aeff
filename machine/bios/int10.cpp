// The BIOS video service, interrupt 10h: a table of small handlers keyed
// by AH. At power-on it leaves the machine in text mode 3, as DOS starts.

#include "machine/bios/bios.h"
#include "machine/bios/int10_video.h"
#include "machine/core/interrupts.h"
#include "machine/pc_numbers.h"

// Each AH function number is mapped to its handler in the video modules; the table is built once
// into kVideoTable.
static ServiceTable MakeVideoTable() {
    ServiceTable t;
    t.byFunction[kVideoSetMode] = SetVideoMode;
    t.byFunction[kVideoSetCursorShape] = SetCursorShape;
    t.byFunction[kVideoSetCursorPosition] = SetCursorPosition;
    t.byFunction[kVideoGetCursorPosition] = GetCursorPosition;
    t.byFunction[kVideoSelectPage] = SelectActivePage;
    t.byFunction[kVideoScrollUp] = ScrollUp;
    t.byFunction[kVideoScrollDown] = ScrollDown;
    t.byFunction[kVideoReadCharacter] = ReadCharacter;
    t.byFunction[kVideoWriteCharacterAttribute] = WriteCharacterAttribute;
    t.byFunction[kVideoWriteCharacter] = WriteCharacter;
    t.byFunction[kVideoWritePixel] = WritePixel;
    t.byFunction[kVideoReadPixel] = ReadPixel;
    t.byFunction[kVideoTeletype] = TeletypeOutput;
    t.byFunction[kVideoGetMode] = GetVideoMode;
    t.byFunction[kVideoPalette] = PaletteService;
    t.byFunction[kVideoCharacterSet] = CharacterSetService;
    t.byFunction[kVideoAlternate] = AlternateSelect;
    t.byFunction[kVideoDisplayCombination] = DisplayCombination;
    return t;
}

static const ServiceTable kVideoTable = MakeVideoTable();

// DispatchOnAh picks the handler by the function number in AH.
static void VideoService(Registers& regs) { DispatchOnAh(kVideoTable, regs); }

// The vector is set first, then the mode is set directly rather than through the interrupt.
void InstallVideoBios() {
    SetIntVec(kVideoService, VideoService);
    Registers regs;
    // AL = 03h with bit 7 clear asks for text mode 3 with the screen cleared.
    regs.ax = 0x0003;
    SetVideoMode(regs);
}
