#pragma once
// The display adapter: VGA now (EGA and Hercules are settings of the same
// model later). Registers at ports 3C0h-3DAh, four planes of 64 KiB
// behind the windows A000h/B000h/B800h, the DAC, and the picture as a host
// would see it.

#include <cstdint>

#include "machine/machine.h"

void InitVga(AdapterKind kind);
AdapterKind VgaAdapterKind();

// --- used by the BIOS video service -------------------------------------
// Programs the registers for a BIOS mode; returns false for a mode the
// adapter lacks. A mode set clears video memory unless told not to, and
// restores the mode's default palette, DAC and display start.
bool VgaSetMode(uint8_t mode, bool clearMemory);
uint8_t VgaMode();
// Loads glyphs (bytesPerGlyph rows each, top row first, bit 7 leftmost)
// for the characters first .. first + count - 1 into a character-set block.
void VgaLoadFont(const uint8_t* glyphs, int first, int count, int bytesPerGlyph, int block = 0);

// --- used by hosts ------------------------------------------------------
struct FrameSize {
    int width;
    int height;
};
// The size of the picture the adapter sends now: 720x400 in text mode,
// 640x480, 640x350 or 320x200 in the graphics modes.
FrameSize VgaFrameSize();
constexpr int kVgaMaxFramePixels = 720 * 480;
// Renders the display as the monitor shows it at timeNs (blink phases
// follow the time) into rgb, 0x00RRGGBB per pixel, row by row; rgb holds
// at least kVgaMaxFramePixels pixels. Allocates nothing.
void VgaRenderFrame(uint32_t* rgb, uint64_t timeNs);
// Only the picture's rows firstLine to lastLine in text modes (the others
// in rgb are left as they are); the whole picture in graphics modes and
// on a blanked screen.
void VgaRenderLines(uint32_t* rgb, uint64_t timeNs, int firstLine, int lastLine);
uint32_t VgaRefreshMilliHz();  // 70000 or 60000
bool VgaInVerticalRetrace(uint64_t timeNs);
// The start of the first vertical retrace strictly after timeNs.
uint64_t VgaNextRetraceStartNs(uint64_t timeNs);
// The number of the frame being sent at timeNs; blinking follows it.
uint64_t VgaFrameNumber(uint64_t timeNs);
bool VgaIsTextMode();
// What of a text picture changes with time alone: the phases of the cursor
// and of the blinking characters, each only where one can be seen (never
// on a blanked screen), and the picture's rows they lie in. The same phase
// and no display change mean the same picture.
struct TimedLook {
    uint32_t phase = 0;
    int firstLine = 0, lastLine = -1;
};
TimedLook VgaTimedLook(uint64_t timeNs);
