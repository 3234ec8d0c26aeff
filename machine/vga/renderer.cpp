// The picture as the monitor shows it: the frame's colours are worked out
// once (DAC scaled from 6 to 8 bits, the attribute palette in front of
// it), then the layout the registers select draws the pixels.

#include <algorithm>

#include "machine/vga/render.h"
#include "machine/vga/vga.h"

static uint32_t ScaleComponent(uint8_t sixBits) { return (sixBits * 255u + 31u) / 63u; }

static void BuildColours(const VgaState& v, FrameColours* colours) {
    const DacState& dac = v.dac;
    for (int i = 0; i < kDacEntries; ++i) {
        const uint8_t* c = dac.rgb[i & dac.pelMask];
        colours->dac[i] = (ScaleComponent(c[0]) << 16) | (ScaleComponent(c[1]) << 8) | ScaleComponent(c[2]);
    }
    uint8_t select = v.attribute[kAttrColourSelect];
    bool bits54FromSelect = (v.attribute[kAttrModeControl] & kModePaletteBits54) != 0;
    for (int i = 0; i < 16; ++i) {
        uint8_t entry = v.attribute[i] & 0x3F;
        if (bits54FromSelect) entry = static_cast<uint8_t>((entry & 0x0F) | ((select & 0x03) << 4));
        uint8_t index = static_cast<uint8_t>(entry | ((select & 0x0C) << 4));
        colours->attribute[i] = colours->dac[index];
    }
}

// A blanked colour screen shows black, or with an open palette the border colour.
static bool PictureBlanked(const VgaState& v, const FrameColours& colours, uint32_t* fill) {
    if (!ScreenBlanked(v)) return false;
    *fill = (v.sequencer[kSeqClockingMode] & kClockingScreenOff) ? 0 : colours.dac[v.attribute[kAttrOverscan]];
    return true;
}

void VgaRenderFrame(uint32_t* rgb, uint64_t timeNs) { VgaRenderLines(rgb, timeNs, 0, Vga().timing.height - 1); }

void VgaRenderLines(uint32_t* rgb, uint64_t timeNs, int firstLine, int lastLine) {
    const VgaState& v = Vga();
    Lines lines{firstLine, lastLine};
    if (v.kind == AdapterKind::Hercules) {
        RenderMono(v, FrameNumber(timeNs), rgb, lines);
        return;
    }
    FrameColours colours;
    BuildColours(v, &colours);
    uint32_t fill;
    if (PictureBlanked(v, colours, &fill)) {
        std::fill(rgb, rgb + v.timing.width * v.timing.height, fill);
        return;
    }
    uint8_t modeControl = v.attribute[kAttrModeControl];
    if ((modeControl & kModeGraphics) == 0)
        RenderText(v, colours, FrameNumber(timeNs), rgb, lines);
    else if (modeControl & kModeEightBitColour)
        RenderEightBit(v, colours, rgb);
    else
        RenderPlanar(v, colours, rgb);
}
