// The viewer's displays: which adapter answers, the modes of the three
// paths (the monochrome card's graphics page set up by hand, as its BIOS
// knows only text), and the palettes, grey levels included.
#include <algorithm>

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "reader/shell/video_bios.h"
#include "reader/viewers/pcx16_state.h"

namespace {

constexpr uint16_t kDisplayCombination = 0x1A00;
constexpr uint8_t kCombinationAnswered = 0x1A;
constexpr uint8_t kEgaInformation = 0x10;
constexpr uint16_t kSetPaletteRegister = ServiceAx(kVideoPalette, 0x00);
constexpr uint16_t kGetAllPaletteRegisters = ServiceAx(kVideoPalette, 0x09);
constexpr uint16_t kSetDacRegister = ServiceAx(kVideoPalette, 0x10), kSetDacBlock = ServiceAx(kVideoPalette, 0x12);

// The monochrome card's ports and its 720 x 348 graphics timing.
constexpr uint16_t kMonoCrtcIndex = 0x3B4, kMonoCrtcData = 0x3B5;
constexpr uint16_t kMonoModeControl = 0x3B8, kMonoConfiguration = 0x3BF;
constexpr uint8_t kAllowGraphics = 0x01;
constexpr uint8_t kGraphicsDisplayOff = 0x02, kGraphicsDisplayOn = 0x0A;
constexpr uint8_t kGraphicsCrtc[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
constexpr uint16_t kMonoSegment = 0xB000;
constexpr size_t kMonoPageBytes = 0x8000;

Registers Video(uint16_t ax, uint16_t bx = 0) {
    Registers regs;
    regs.ax = ax;
    regs.bx = bx;
    Intr(kVideoService, regs);
    return regs;
}

void SetMonoGraphics() {
    PortOut(kMonoConfiguration, kAllowGraphics);
    PortOut(kMonoModeControl, kGraphicsDisplayOff);
    for (uint8_t i = 0; i < sizeof kGraphicsCrtc; ++i) {
        PortOut(kMonoCrtcIndex, i);
        PortOut(kMonoCrtcData, kGraphicsCrtc[i]);
    }
    FillMemory(kMonoSegment, 0, 0, kMonoPageBytes);
    PortOut(kMonoModeControl, kGraphicsDisplayOn);
    PokeByte(kBiosDataSegment, kBdaModeControl, kGraphicsDisplayOn);
}

// A component's share of an EGA colour: off, one third, two thirds or full.
uint8_t EgaLevelBits(uint8_t c) {
    if (c < 15) return 0;
    if (c <= 95) return 8;
    if (c <= 175) return 1;
    return 9;
}

}  // namespace

bool IsVgaPresent() { return Video(kDisplayCombination).al() == kCombinationAnswered; }

bool IsEgaPresent() {
    Registers regs;
    regs.setAh(kVideoAlternate);
    regs.setBl(kEgaInformation);
    Intr(kVideoService, regs);
    return regs.bl() != kEgaInformation;
}

void SetViewerMode(uint8_t mode) {
    switch (mode) {
        case 0x10: view.screenHeight = 350, view.screenBytes = 80; break;
        case 0x12: view.screenHeight = 480, view.screenBytes = 80; break;
        case 0x13: view.screenHeight = 200, view.screenBytes = 320; break;
        case 0x07:
            view.screenHeight = 348;
            SetMonoGraphics();
            return;
        default: return;
    }
    Video(mode);
}

uint8_t EgaPaletteValue(uint8_t red, uint8_t green, uint8_t blue) {
    uint8_t value = 0;
    for (uint8_t c : {red, green, blue}) value = static_cast<uint8_t>((value << 1) + EgaLevelBits(c));
    return value;
}

// Each picture colour goes to the DAC register its palette register
// points at; the palette registers stay as the mode set left them.
void LoadVgaPalette16() {
    uint8_t registers[17] = {};
    Registers regs;
    regs.ax = kGetAllPaletteRegisters;
    regs.es = ProgramDataSegment();
    regs.dx = static_cast<uint16_t>(ProgramTable::AttributePalette);
    Intr(kVideoService, regs);
    CopyFromMemory(registers, regs.es, regs.dx, sizeof registers);
    const uint8_t* map = view.header.colorMap;
    for (int i = 0; i < 16; ++i) {
        Registers set;
        set.ax = kSetDacRegister;
        set.bx = registers[i];
        set.setDh(map[3 * i] >> 2);
        set.setCh(map[3 * i + 1] >> 2);
        set.setCl(map[3 * i + 2] >> 2);
        Intr(kVideoService, set);
    }
}

void LoadEgaPalette16() {
    const uint8_t* map = view.header.colorMap;
    for (int i = 0; i < 16; ++i) {
        uint8_t value = EgaPaletteValue(map[3 * i], map[3 * i + 1], map[3 * i + 2]);
        Video(kSetPaletteRegister, static_cast<uint16_t>((value << 8) | i));
    }
}

void LoadDacBlock256(const uint8_t* rgb) {
    uint8_t table[kPalette256Bytes];
    for (int i = 0; i < kPalette256Bytes; ++i) table[i] = static_cast<uint8_t>(rgb[i] >> 2);
    Registers regs;
    regs.ax = kSetDacBlock;
    regs.bx = 0;
    regs.cx = 256;
    regs.es = ProgramDataSegment();
    regs.dx = PlaceProgramTable(ProgramTable::Palette, table, sizeof table);
    Intr(kVideoService, regs);
}

// Brightness as the eye weighs the three components, in hundredths so
// that a value exactly halfway rounds up, away from zero.
void SetGreyLevels(const uint8_t* rgb, int entries) {
    std::fill(std::begin(view.greyLevel), std::end(view.greyLevel), 0);
    for (int i = 0; i < entries; ++i) {
        int hundredths = 30 * rgb[3 * i] + 58 * rgb[3 * i + 1] + 11 * rgb[3 * i + 2];
        view.greyLevel[i] = static_cast<uint8_t>((hundredths + 50) / 100);
    }
    view.maxGrey = *std::max_element(std::begin(view.greyLevel), std::end(view.greyLevel));
}
