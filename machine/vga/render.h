#pragma once
// Private to the VGA renderer: the colour tables of one frame and the
// three ways the adapter turns memory into pixels.

#include <cstdint>

#include "machine/vga/vga_state.h"

struct FrameColours {
    uint32_t dac[kDacEntries];  // DAC register -> 0x00RRGGBB, after the pel mask
    uint32_t attribute[16];     // 4-bit pixel or text colour -> through the palette registers
};

// The picture's rows to draw, both included; text layouts draw only them.
struct Lines {
    int first, last;
};
void RenderText(const VgaState& v, const FrameColours& colours, uint64_t frame, uint32_t* rgb, Lines lines);
void RenderPlanar(const VgaState& v, const FrameColours& colours, uint32_t* rgb);
void RenderEightBit(const VgaState& v, const FrameColours& colours, uint32_t* rgb);
// The monochrome card, in grey levels.
void RenderMono(const VgaState& v, uint64_t frame, uint32_t* rgb, Lines lines);

inline uint16_t CrtcWord(const VgaState& v, uint8_t high) {
    return static_cast<uint16_t>((v.crtc[high] << 8) | v.crtc[high + 1]);
}
inline uint16_t DisplayStart(const VgaState& v) { return CrtcWord(v, kCrtcStartHigh); }
// The screen-off bit and an open palette (the CPU holding the attribute
// palette) leave no picture on a colour card, as does the monochrome
// card's display switched off.
inline bool ScreenBlanked(const VgaState& v) {
    if (v.kind == AdapterKind::Hercules) return (v.mono.modeControl & kMonoDisplayOn) == 0;
    return (v.sequencer[kSeqClockingMode] & kClockingScreenOff) || (v.attributeIndex & kAttrPaletteSource) == 0;
}
