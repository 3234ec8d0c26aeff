// Mode set, display page and mode query (functions 00h, 05h, 0Fh), and
// the video fields of the BIOS data area that follow a mode.

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/bios/int10_video.h"
#include "machine/vga/vga.h"

static constexpr uint8_t kDontClear = 0x80;              // AL bit 7 of a mode set
static constexpr uint16_t kDefaultCursorShape = 0x0607;  // lines 6-7 of an 8-line cell
static constexpr uint16_t kColourCrtcPort = 0x3D4;
static constexpr uint16_t kMonoCrtcPort = 0x3B4;
static constexpr uint8_t kMonoText = 0x07;
static constexpr uint16_t kMonoCursorShape = 0x0B0C;    // lines 11-12 of the 14-line cell
static constexpr uint8_t kMonoModeControl = 0x29;       // text, display on, blink
static constexpr uint8_t kVideoControlDefault = 0x60;   // 256 KiB of video memory, emulation on
static constexpr uint8_t kVideoSwitchesDefault = 0x09;  // colour monitor, high resolution
static constexpr uint8_t kVgaFlagsDefault = 0x11;       // VGA active, 400-line text

// A CGA's mode select register as the mode would set it: 80 columns (bit 0),
// graphics (bit 1), 640 pixels (bit 4), video on (bit 3), blink (bit 5).
static uint8_t ModeSelectCopy(const VgaModeInfo& info) {
    uint8_t value = 0x28;
    if (info.layout == PixelLayout::Text)
        value |= info.columns == 80 ? 0x01 : 0x00;
    else
        value |= info.width >= 640 ? 0x12 : 0x02;
    return value;
}

VgaModeInfo CurrentModeInfo() {
    VgaModeInfo info{};
    VgaFindMode(VgaMode(), &info);
    return info;
}

uint8_t ActivePage() { return BdaByte(kBdaActivePage); }

// A monochrome system's BIOS has no EGA or VGA fields to fill.
static void FillMonoData() {
    SetBdaWord(kBdaCrtcPort, kMonoCrtcPort);
    SetBdaWord(kBdaCursorShape, kMonoCursorShape);
    SetBdaByte(kBdaModeControl, kMonoModeControl);
    SetBdaByte(kBdaVideoControl, 0);
    SetBdaByte(kBdaVideoSwitches, 0);
    SetBdaByte(kBdaVgaFlags, 0);
}

static void FillModeData(const VgaModeInfo& info, bool cleared) {
    SetBdaByte(kBdaVideoMode, info.mode);
    SetBdaWord(kBdaScreenColumns, info.columns);
    SetBdaWord(kBdaPageSize, info.pageSize);
    SetBdaWord(kBdaPageStart, 0);
    for (int page = 0; page < 8; ++page) SetBdaWord(kBdaCursorPositions + 2 * page, 0);
    SetBdaWord(kBdaCursorShape, kDefaultCursorShape);
    SetBdaByte(kBdaActivePage, 0);
    SetBdaWord(kBdaCrtcPort, kColourCrtcPort);
    SetBdaByte(kBdaModeControl, ModeSelectCopy(info));
    SetBdaByte(kBdaPaletteCopy, 0x30);
    SetBdaByte(kBdaScreenRows, info.rows - 1);
    SetBdaWord(kBdaCharHeight, info.charHeight);
    uint8_t control = (BdaByte(kBdaVideoControl) & 0x01) | kVideoControlDefault;
    SetBdaByte(kBdaVideoControl, cleared ? control : (control | kDontClear));
    SetBdaByte(kBdaVideoSwitches, kVideoSwitchesDefault);
    SetBdaByte(kBdaVgaFlags, VgaAdapterKind() == AdapterKind::Vga ? kVgaFlagsDefault : 0);
    if (VgaAdapterKind() == AdapterKind::Hercules) FillMonoData();
}

void SetVideoMode(Registers& regs) {
    // A monochrome system's BIOS sets mode 7, whatever was asked for.
    bool mono = VgaAdapterKind() == AdapterKind::Hercules;
    uint8_t mode = mono ? kMonoText : regs.al() & 0x7F;
    bool clear = (regs.al() & kDontClear) == 0;
    VgaModeInfo info;
    if (!VgaFindMode(mode, &info) || !VgaSetMode(mode, clear)) return;
    FillModeData(info, clear);
    ApplyCursorShape();
    PlaceCursor(0, {0, 0});
    // The BIOS answers with a CGA mode select byte in AL.
    regs.setAl(mode == 0x06 ? 0x3F : (mode <= 0x07 ? 0x30 : 0x20));
}

void SelectActivePage(Registers& regs) {
    VgaModeInfo info = CurrentModeInfo();
    uint8_t page = regs.al();
    if (page >= info.pages) return;
    uint16_t start = static_cast<uint16_t>(page * info.pageSize);
    SetBdaByte(kBdaActivePage, page);
    SetBdaWord(kBdaPageStart, start);
    // Text addresses count cells (two bytes each); graphics ones count bytes.
    VgaSetDisplayStart(info.layout == PixelLayout::Text ? start / 2 : start);
    PlaceCursor(page, CursorOf(page));
}

void GetVideoMode(Registers& regs) {
    regs.setAl(BdaByte(kBdaVideoMode) | (BdaByte(kBdaVideoControl) & kDontClear));
    regs.setAh(static_cast<uint8_t>(BdaWord(kBdaScreenColumns)));
    regs.setBh(ActivePage());
}
