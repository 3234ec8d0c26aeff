// Single pixels in the graphics modes: write (0Ch: AL colour, bit 7 for
// exclusive or in 16 colours; CX column, DX row) and read (0Dh, into AL).

#include "machine/bios/int10_video.h"

void WritePixel(Registers& regs) {
    VgaModeInfo info = CurrentModeInfo();
    if (info.layout == PixelLayout::Text || regs.cx >= info.width || regs.dx >= info.height) return;
    uint8_t colour = regs.al();
    if (info.layout == PixelLayout::Planar) colour &= 0x8F;
    VgaPutPixel(regs.cx, regs.dx, colour);
}

void ReadPixel(Registers& regs) {
    VgaModeInfo info = CurrentModeInfo();
    if (info.layout == PixelLayout::Text || regs.cx >= info.width || regs.dx >= info.height) return;
    regs.setAl(VgaGetPixel(regs.cx, regs.dx));
}
