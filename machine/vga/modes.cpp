// The BIOS modes as register settings: what a mode set writes into the
// sequencer, graphics controller, attribute controller and CRT
// controller, which colours it loads, and what the BIOS data area says
// about the mode. Timing registers are not kept one by one: the scan
// timing of each mode is taken whole (DisplayTiming).

#include <algorithm>

#include "machine/vga/fonts.h"
#include "machine/vga/vga.h"
#include "machine/vga/vga_bios.h"
#include "machine/vga/vga_state.h"

// What LoadPaletteSet writes into the attribute palette registers.
enum class PaletteSet : uint8_t { Standard16, Cga200, TwoColour, Identity };

// The registers that differ between modes; every other one starts at 0,
// except those ResetRegisters names.
struct ModeRegisters {
    uint8_t misc;
    uint8_t clocking, mapMask, memoryMode;
    uint8_t graphicsMode, graphicsMisc;
    uint8_t attributeMode, planeEnable, panning;
    uint8_t maxScanLine, cursorStart, cursorEnd, offset, underline, crtcMode;
};

// One table row: the mode's reported info, its scan timing copied whole into Vga().timing, the DAC
// colour set, the attribute palette, and the registers LoadRegisters writes.
struct ModeParameters {
    VgaModeInfo info;
    DisplayTiming timing;
    ColourSet colours;
    PaletteSet palette;
    ModeRegisters registers;
};

// clang-format off
static constexpr ModeParameters kModes[] = {
    {{0x03, PixelLayout::Text, 80, 25, 16, 8, 0x1000, 720, 400},
     {720, 400, 70000, 449, 400, 412, 2}, ColourSet::Ega64, PaletteSet::Standard16,
     {0x67, 0x00, 0x03, 0x02, 0x10, 0x0E, 0x0C, 0x0F, 0x08, 0x4F, 0x0D, 0x0E, 0x28, 0x1F, 0xA3}},
    {{0x0D, PixelLayout::Planar, 40, 25, 8, 8, 0x2000, 320, 200},
     {320, 200, 70000, 449, 400, 412, 2}, ColourSet::Cga16, PaletteSet::Cga200,
     {0x63, 0x09, 0x0F, 0x06, 0x00, 0x05, 0x01, 0x0F, 0x00, 0xC0, 0x00, 0x00, 0x14, 0x00, 0xE3}},
    {{0x10, PixelLayout::Planar, 80, 25, 14, 2, 0x8000, 640, 350},
     {640, 350, 70000, 449, 350, 387, 2}, ColourSet::Ega64, PaletteSet::Standard16,
     {0xA3, 0x01, 0x0F, 0x06, 0x00, 0x05, 0x01, 0x0F, 0x00, 0x40, 0x00, 0x00, 0x28, 0x0F, 0xE3}},
    {{0x11, PixelLayout::Planar, 80, 30, 16, 1, 0xA000, 640, 480},
     {640, 480, 60000, 525, 480, 490, 2}, ColourSet::Ega64, PaletteSet::TwoColour,
     {0xE3, 0x01, 0x0F, 0x06, 0x00, 0x05, 0x01, 0x01, 0x00, 0x40, 0x00, 0x00, 0x28, 0x00, 0xE3}},
    {{0x12, PixelLayout::Planar, 80, 30, 16, 1, 0xA000, 640, 480},
     {640, 480, 60000, 525, 480, 490, 2}, ColourSet::Ega64, PaletteSet::Standard16,
     {0xE3, 0x01, 0x0F, 0x06, 0x00, 0x05, 0x01, 0x0F, 0x00, 0x40, 0x00, 0x00, 0x28, 0x00, 0xE3}},
    {{0x13, PixelLayout::Chain4, 40, 25, 8, 1, 0xFA00, 320, 200},
     {320, 200, 70000, 449, 400, 412, 2}, ColourSet::Vga256, PaletteSet::Identity,
     {0x63, 0x01, 0x0F, 0x0E, 0x40, 0x05, 0x41, 0x0F, 0x00, 0x41, 0x00, 0x00, 0x28, 0x40, 0xA3}},
};
// clang-format on

// The EGA: text in 8 x 14 cells on 350 lines, and its two graphics modes
// of the table above; it knows none of the VGA's own.
// clang-format off
static constexpr ModeParameters kEgaModes[] = {
    {{0x03, PixelLayout::Text, 80, 25, 14, 8, 0x1000, 640, 350},
     {640, 350, 70000, 449, 350, 387, 2}, ColourSet::Ega64, PaletteSet::Standard16,
     {0xA7, 0x01, 0x03, 0x02, 0x10, 0x0E, 0x08, 0x0F, 0x00, 0x0D, 0x0B, 0x0C, 0x28, 0x1F, 0xA3}},
    kModes[1],
    kModes[2],
};
// clang-format on

// The monochrome card's one BIOS mode; its registers are its own.
static constexpr VgaModeInfo kMonoText = {0x07, PixelLayout::Text, 80, 25, 14, 1, 0x1000, 720, 350};

static const ModeParameters* FindParameters(uint8_t mode) {
    auto find = [mode](const auto& table) -> const ModeParameters* {
        // The first row with the mode number wins; no table lists a number twice.
        for (const ModeParameters& p : table)
            if (p.info.mode == mode) return &p;
        return nullptr;
    };
    // Adapter kinds other than Vga and Ega have no table here, so every lookup fails.
    switch (Vga().kind) {
        case AdapterKind::Vga: return find(kModes);
        case AdapterKind::Ega: return find(kEgaModes);
        default: return nullptr;
    }
}

bool VgaFindMode(uint8_t mode, VgaModeInfo* info) {
    if (Vga().kind == AdapterKind::Hercules) {
        // Only mode 7 exists here; for any other number info is left as it was and false is
        // returned.
        if (mode == kMonoText.mode) *info = kMonoText;
        return mode == kMonoText.mode;
    }
    const ModeParameters* p = FindParameters(mode);
    if (p) *info = p->info;
    return p != nullptr;
}

static void LoadPaletteSet(PaletteSet set) {
    // rgbRGB values for the EGA colour set: entry 6 is 0x14, not 0x06, so it shows red 42 and
    // green 21, the brown, where 0x06 would give red and green both 42.
    static constexpr uint8_t kStandard[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                              0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (int i = 0; i < kAttrPaletteCount; ++i) {
        uint8_t value;
        switch (set) {
            case PaletteSet::Standard16: value = kStandard[i]; break;
            // Moves intensity from bit 3 to bit 4, where the CGA colour set reads it: entries 8-15
            // become 16-23, so 9 gives 0x11, blue plus intensity.
            case PaletteSet::Cga200: value = static_cast<uint8_t>(i < 8 ? i : i + 8); break;
            // With the EGA colour set, 0x3F is red, green and blue all 42+21=63, so this gives
            // black and white.
            case PaletteSet::TwoColour: value = i == 0 ? 0x00 : 0x3F; break;
            // Identity passes entry i through as i, leaving the colours to the DAC loaded from the
            // 256-colour set.
            default: value = static_cast<uint8_t>(i); break;
        }
        Vga().attribute[i] = value;
    }
}

static void LoadRegisters(const ModeRegisters& r) {
    VgaState& v = Vga();
    // Zeroing all four register files first is what makes every register a row does not name start
    // at 0; the writes below set the few exceptions.
    std::fill(std::begin(v.sequencer), std::end(v.sequencer), 0);
    std::fill(std::begin(v.graphics), std::end(v.graphics), 0);
    std::fill(std::begin(v.attribute), std::end(v.attribute), 0);
    std::fill(std::begin(v.crtc), std::end(v.crtc), 0);
    v.misc = r.misc;
    v.sequencer[kSeqReset] = 0x03;
    v.sequencer[kSeqClockingMode] = r.clocking;
    v.sequencer[kSeqMapMask] = r.mapMask;
    v.sequencer[kSeqMemoryMode] = r.memoryMode;
    v.graphics[kGcMode] = r.graphicsMode;
    v.graphics[kGcMisc] = r.graphicsMisc;
    v.graphics[kGcColourDontCare] = 0x0F;
    v.graphics[kGcBitMask] = 0xFF;
    v.attribute[kAttrModeControl] = r.attributeMode;
    v.attribute[kAttrPlaneEnable] = r.planeEnable;
    v.attribute[kAttrPixelPanning] = r.panning;
    v.attributeIndex = kAttrPaletteSource;
    v.attributeExpectsData = false;
    v.crtc[kCrtcMaxScanLine] = r.maxScanLine;
    v.crtc[kCrtcCursorStart] = r.cursorStart;
    v.crtc[kCrtcCursorEnd] = r.cursorEnd;
    v.crtc[kCrtcOffset] = r.offset;
    v.crtc[kCrtcUnderline] = r.underline;
    v.crtc[kCrtcModeControl] = r.crtcMode;
    // This also sets the CRTC protect bit, so after a mode set WriteCrtc drops writes to registers
    // 0-7 until software clears it.
    v.crtc[kCrtcVerticalRetraceEnd] = kCrtcProtect;
    for (uint8_t& latch : v.latch) latch = 0;
}

static void ClearPlanes(PixelLayout layout) {
    VgaState& v = Vga();
    bool text = layout == PixelLayout::Text;
    // A cleared text screen is spaces in plane 0 with attribute 0x07 in plane 1; graphics planes
    // are all zero.
    v.planes[0].fill(text ? ' ' : 0x00);
    v.planes[1].fill(text ? 0x07 : 0x00);
    v.planes[2].fill(0x00);
    v.planes[3].fill(0x00);
}

bool VgaSetMode(uint8_t mode, bool clearMemory) {
    if (Vga().kind == AdapterKind::Hercules) return mode == kMonoText.mode && MonoSetTextMode(clearMemory);
    const ModeParameters* p = FindParameters(mode);
    // An unknown mode fails before any register or colour changes.
    if (!p) return false;
    VgaState& v = Vga();
    // The order matters: LoadRegisters zeroes the attribute file, so LoadPaletteSet must come
    // after it or the palette would be wiped.
    LoadRegisters(p->registers);
    LoadPaletteSet(p->palette);
    LoadDefaultDac(p->colours);
    v.timing = p->timing;
    v.mode = mode;
    if (clearMemory) ClearPlanes(p->info.layout);
    if (p->info.layout == PixelLayout::Text) {
        // Text modes always clear the font area of plane 2 and reload the ROM font of the mode's
        // cell height, 16 for VGA mode 3 and 14 for the EGA's, even when clearMemory is false.
        std::fill(v.planes[2].begin(), v.planes[2].begin() + kFontBlockSize, 0x00);
        int height = p->info.charHeight;
        VgaLoadFont(VgaRomFont(height), 0, 256, height, 0);
    }
    return true;
}
