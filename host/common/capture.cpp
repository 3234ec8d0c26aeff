/*
 * Reads the modelled display back out for a host. CaptureFrame renders the adapter's picture into
 * an RgbFrame and then tints it through ShowInPhosphor. TextScreenDump and AttributeDump read the
 * character and attribute bytes of the text buffer straight from memory. The phosphor colour is
 * file state that SetPhosphor sets, and every later capture uses it.
 */
#include "host/common/capture.h"

#include <cstdio>

#include "common/cp437.h"
#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/core/memory.h"
#include "machine/vga/vga.h"

constexpr int kColumns = 80, kRows = 25;
constexpr uint16_t kMonoTextSegment = 0xB000;

// Green until SetPhosphor is called, which matches the Phosphor::Green default in HostOptions.
static uint32_t phosphorRgb = 0x40FF40;

// Each cell is two bytes, character then attribute, so cell (row, column) sits at offset
// (row*80+column)*2 from this address.
static uint32_t TextBuffer() {
    bool mono = VgaAdapterKind() == AdapterKind::Hercules;
    return LinearAddress(mono ? kMonoTextSegment : kColourTextSegment, 0);
}

void SetPhosphor(Phosphor phosphor) {
    switch (phosphor) {
        case Phosphor::Amber: phosphorRgb = 0xFFB000; break;
        case Phosphor::Green: phosphorRgb = 0x40FF40; break;
        case Phosphor::White: phosphorRgb = 0xFFFFFF; break;
    }
}

void ShowInPhosphor(uint32_t* rgb, size_t pixels) {
    // White keeps the grey levels as they are, so only amber and green on a Hercules card reach
    // the loop.
    if (VgaAdapterKind() != AdapterKind::Hercules || phosphorRgb == 0xFFFFFF) return;
    for (size_t i = 0; i < pixels; ++i) {
        // The blue byte is taken as the grey level, and each phosphor channel is scaled by it.
        // With amber FFB000h and level 128, red becomes 255*128/255 = 128, green 176*128/255 = 88,
        // and blue stays 0.
        uint32_t level = rgb[i] & 0xFF, out = 0;
        for (int shift = 0; shift <= 16; shift += 8) out |= (((phosphorRgb >> shift) & 0xFF) * level / 255) << shift;
        rgb[i] = out;
    }
}

void CaptureFrame(RgbFrame& frame, uint64_t timeNs) {
    FrameSize size = VgaFrameSize();
    frame.width = size.width;
    frame.height = size.height;
    // The buffer is grown to 720 by 480 pixels before the render and trimmed to the mode's own
    // width times height after it.
    frame.pixels.resize(720 * 480);
    VgaRenderFrame(frame.pixels.data(), timeNs);
    frame.pixels.resize(static_cast<size_t>(size.width) * size.height);
    ShowInPhosphor(frame.pixels.data(), frame.pixels.size());
}

std::string TextScreenDump() {
    std::string out;
    for (int row = 0; row < kRows; ++row) {
        std::string line;
        for (int column = 0; column < kColumns; ++column)
            AppendUtf8(line, Cp437Glyph(RawReadByte(TextBuffer() + (row * kColumns + column) * 2)));
        // Trailing spaces are cut, so an all-blank row becomes an empty line.
        size_t end = line.find_last_not_of(' ');
        line.resize(end == std::string::npos ? 0 : end + 1);
        out += line + "\n";
    }
    return out;
}

std::string AttributeDump() {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            uint8_t attribute = RawReadByte(TextBuffer() + (row * kColumns + column) * 2 + 1);
            out += kHex[attribute >> 4];
            out += kHex[attribute & 15];
        }
        out += "\n";
    }
    uint16_t position = BdaWord(kBdaCursorPositions);
    uint16_t shape = BdaWord(kBdaCursorShape);
    // The high byte of the shape word is the start line and the low byte is the end line. Bit 5 of
    // the start byte marks the cursor hidden. The position is printed low byte first, both parts
    // counted from 1.
    uint8_t start = shape >> 8, end = shape & 0xFF;
    char cursor[64];
    std::snprintf(cursor, sizeof cursor, "cursor %d %d %d %d %s\n", (position & 0xFF) + 1, (position >> 8) + 1,
                  start & 0x1F, end & 0x1F, (start & 0x20) ? "hidden" : "shown");
    return out + cursor;
}
