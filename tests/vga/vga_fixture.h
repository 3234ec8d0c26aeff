#pragma once
// A fresh machine per test, and the few register and frame helpers that
// the VGA tests share. Everything goes through the outside: ports,
// interrupt 10h, memory at segment:offset and rendered frames.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/vga/vga.h"

class VgaTest : public ::testing::Test {
  protected:
    void SetUp() override { CreateMachine(MachineSettings{}); }
    void TearDown() override { DestroyMachine(); }

  public:
    static Registers Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        Registers regs;
        regs.ax = ax;
        regs.bx = bx;
        regs.cx = cx;
        regs.dx = dx;
        Intr(0x10, regs);
        return regs;
    }
    static void SetMode(uint8_t mode) { Video(mode); }

    static void Sequencer(uint8_t index, uint8_t value) {
        PortOut(0x3C4, index);
        PortOut(0x3C5, value);
    }
    static void Graphics(uint8_t index, uint8_t value) {
        PortOut(0x3CE, index);
        PortOut(0x3CF, value);
    }
    static void Crtc(uint8_t index, uint8_t value) {
        PortOut(0x3D4, index);
        PortOut(0x3D5, value);
    }
    static void Attribute(uint8_t index, uint8_t value) {
        PortIn(0x3DA);  // the flip-flop back to "index"
        PortOut(0x3C0, index);
        PortOut(0x3C0, value);
        PortOut(0x3C0, 0x20);  // give the palette back to the display
    }
    static void SetDac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
        PortOut(0x3C8, index);
        PortOut(0x3C9, red);
        PortOut(0x3C9, green);
        PortOut(0x3C9, blue);
    }

    static constexpr uint16_t kProgramData = 0x2000;  // a segment of plain memory for tables

    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> rgb;
        uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
    };
    static Frame Render(uint64_t timeNs) {
        Frame f;
        FrameSize size = VgaFrameSize();
        f.width = size.width;
        f.height = size.height;
        f.rgb.assign(kVgaMaxFramePixels, 0xDEADBEEF);
        VgaRenderFrame(f.rgb.data(), timeNs);
        return f;
    }
    static Frame Render() { return Render(MachineNowNs()); }

    // 6-bit DAC components as the renderer shows them.
    static uint32_t Rgb(int red, int green, int blue) {
        auto scale = [](int v) { return static_cast<uint32_t>((v * 255 + 31) / 63); };
        return (scale(red) << 16) | (scale(green) << 8) | scale(blue);
    }
};

// Names parameterised cases by their mode, e.g. "mode_13".
inline std::string ModeName(uint8_t mode) {
    char name[16];
    std::snprintf(name, sizeof name, "mode_%02X", mode);
    return name;
}
