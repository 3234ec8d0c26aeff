// Characters: read (08h), write with and without attribute (09h, 0Ah) and
// the teletype (0Eh), which also draws in the graphics modes with the
// adapter's own character set of the mode's height.

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/bios/int10_video.h"
#include "machine/core/memory.h"

static constexpr uint8_t kBell = 0x07;
static constexpr uint8_t kBackspace = 0x08;
static constexpr uint8_t kLineFeed = 0x0A;
static constexpr uint8_t kCarriageReturn = 0x0D;
static constexpr uint8_t kXorColour = 0x80;

// A glyph in a graphics mode: set pixels in the colour, the others 0;
// with bit 7 of the colour (16 colours) set pixels are combined by
// exclusive or and the others left alone.
static void DrawGlyph(const VgaModeInfo& info, int row, int column, uint8_t ch, uint8_t colour) {
    const uint8_t* glyph = VgaRomFont(info.charHeight) + ch * info.charHeight;
    bool combine = info.layout == PixelLayout::Planar && (colour & kXorColour);
    for (int line = 0; line < info.charHeight; ++line) {
        int y = row * info.charHeight + line;
        for (int k = 0; k < 8; ++k) {
            bool set = (glyph[line] & (0x80 >> k)) != 0;
            if (combine && !set) continue;
            VgaPutPixel(column * 8 + k, y, set ? colour : 0);
        }
    }
}

static void PutCharacter(const VgaModeInfo& info, uint8_t page, CursorPosition at, uint8_t ch, uint8_t attribute,
                         bool withAttribute) {
    if (info.layout != PixelLayout::Text) {
        DrawGlyph(info, at.row, at.column, ch, attribute);
        return;
    }
    uint32_t cell = TextCellAddress(page, at.row, at.column);
    RawWriteByte(cell, ch);
    if (withAttribute) RawWriteByte(cell + 1, attribute);
}

// Function 09h and 0Ah: CX copies from the cursor on, the cursor unmoved.
static void WriteRepeated(Registers& regs, bool withAttribute) {
    VgaModeInfo info = CurrentModeInfo();
    uint8_t page = info.layout == PixelLayout::Text ? regs.bh() : ActivePage();
    CursorPosition at = CursorOf(page);
    for (uint16_t i = 0; i < regs.cx; ++i) {
        if (at.row >= info.rows) break;
        PutCharacter(info, page, at, regs.al(), regs.bl(), withAttribute);
        if (++at.column >= info.columns) {
            at.column = 0;
            ++at.row;
        }
    }
}

void WriteCharacterAttribute(Registers& regs) { WriteRepeated(regs, true); }
void WriteCharacter(Registers& regs) { WriteRepeated(regs, false); }

// Text modes only: a graphics screen holds no character codes to read back.
void ReadCharacter(Registers& regs) {
    VgaModeInfo info = CurrentModeInfo();
    if (info.layout != PixelLayout::Text) {
        regs.ax = 0;
        return;
    }
    CursorPosition at = CursorOf(regs.bh());
    uint32_t cell = TextCellAddress(regs.bh(), at.row, at.column);
    regs.ax = static_cast<uint16_t>((RawReadByte(cell + 1) << 8) | RawReadByte(cell));
}

static void NewLine(const VgaModeInfo& info, uint8_t page, CursorPosition* at) {
    if (++at->row < info.rows) return;
    at->row = info.rows - 1;
    // The new line takes the attribute under the cursor; graphics blank to 0.
    uint8_t blank = 0;
    if (info.layout == PixelLayout::Text) blank = RawReadByte(TextCellAddress(page, at->row, at->column) + 1);
    ScrollWindow(page, 0, 0, info.rows - 1, info.columns - 1, 1, blank);
}

void TeletypeOutput(Registers& regs) {
    VgaModeInfo info = CurrentModeInfo();
    bool text = info.layout == PixelLayout::Text;
    uint8_t page = text && regs.bh() < info.pages ? regs.bh() : ActivePage();
    CursorPosition at = CursorOf(page);
    switch (regs.al()) {
        case kBell: return;
        case kBackspace:
            if (at.column > 0) --at.column;
            break;
        case kLineFeed: NewLine(info, page, &at); break;
        case kCarriageReturn: at.column = 0; break;
        default:
            PutCharacter(info, page, at, regs.al(), regs.bl(), false);
            if (++at.column >= info.columns) {
                at.column = 0;
                NewLine(info, page, &at);
            }
            break;
    }
    PlaceCursor(page, at);
}
