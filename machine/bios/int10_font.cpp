// Character sets (11h): load a user set from ES:BP or one of the
// adapter's own, into a block of plane 2; the "load and activate" forms
// also make the glyph height the character height and fit the rows, the
// cursor and the BIOS data area to it. Text modes only: in graphics modes
// plane 2 holds the picture.

#include <array>

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/bios/int10_video.h"
#include "machine/core/memory.h"
#include "machine/vga/vga.h"

static constexpr int kMaxGlyphBytes = 32;
static constexpr uint8_t kActivate = 0x10;  // AL bit: also set the character height

static void Activate(int charHeight) {
    VgaModeInfo info = CurrentModeInfo();
    int rows = info.height / charHeight;
    VgaSetCharHeight(charHeight);
    SetBdaByte(kBdaScreenRows, static_cast<uint8_t>(rows - 1));
    SetBdaWord(kBdaCharHeight, static_cast<uint16_t>(charHeight));
    uint32_t bytes = rows * info.columns * 2u;
    SetBdaWord(kBdaPageSize, static_cast<uint16_t>((bytes + 0xFF) & ~0xFFu));
    ApplyCursorShape();
}

// The monochrome card's characters are in its ROM; it has no sets to load.
static bool InTextMode() {
    return VgaAdapterKind() != AdapterKind::Hercules && CurrentModeInfo().layout == PixelLayout::Text;
}

// AL = 00h/10h: CX glyphs of BH bytes for the codes from DX, block BL.
static void LoadUserSet(Registers& regs) {
    int bytes = regs.bh();
    if (!InTextMode() || bytes == 0 || bytes > kMaxGlyphBytes) return;
    int count = regs.cx > 256 ? 256 : regs.cx;
    std::array<uint8_t, 256 * kMaxGlyphBytes> glyphs;
    for (int i = 0; i < count * bytes; ++i)
        glyphs[i] = RawReadByte(LinearAddress(regs.es, static_cast<uint16_t>(regs.bp + i)));
    VgaLoadFont(glyphs.data(), regs.dx & 0xFF, count, bytes, regs.bl() & 7);
    if (regs.al() & kActivate) Activate(bytes);
}

static void LoadRomSet(Registers& regs, int charHeight) {
    if (!InTextMode()) return;
    VgaLoadFont(VgaRomFont(charHeight), 0, 256, charHeight, regs.bl() & 7);
    if (regs.al() & kActivate) Activate(charHeight);
}

static void LoadRom8x14(Registers& regs) { LoadRomSet(regs, 14); }
static void LoadRom8x8(Registers& regs) { LoadRomSet(regs, 8); }
static void LoadRom8x16(Registers& regs) { LoadRomSet(regs, 16); }

// AL = 03h: BL picks the blocks for attribute bit 3 clear and set.
static void SelectBlocks(Registers& regs) {
    if (!InTextMode()) return;
    VgaSelectCharacterBlocks(regs.bl());
}

void CharacterSetService(Registers& regs) {
    static constexpr Subfunction kTable[] = {
        {0x00, LoadUserSet}, {0x01, LoadRom8x14}, {0x02, LoadRom8x8}, {0x03, SelectBlocks}, {0x04, LoadRom8x16},
        {0x10, LoadUserSet}, {0x11, LoadRom8x14}, {0x12, LoadRom8x8}, {0x14, LoadRom8x16},
    };
    DispatchSubfunction(kTable, regs.al(), regs);
}
