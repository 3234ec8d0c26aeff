#pragma once
// Private to the VGA model: the adapter's registers, memory and DAC, and
// the pieces of the model that share them. Nothing outside machine/vga
// includes this except machine.cpp, which creates and destroys the state.

#include <array>
#include <cstdint>

#include "machine/core/machine_state.h"
#include "machine/machine.h"
#include "machine/vga/vga_registers.h"

// The scan timing of the monitor signal the current mode sends; the mode
// set chooses it whole, as the BIOS writes the timing registers in one go.
struct DisplayTiming {
    uint16_t width = 720;  // pixels of the picture a host shows
    uint16_t height = 400;
    uint32_t refreshMilliHz = 70000;
    uint16_t totalLines = 449;  // scan lines per frame, blanking included
    uint16_t visibleLines = 400;
    uint16_t retraceLine = 412;  // first line of the vertical sync pulse
    uint16_t retraceLines = 2;
};

struct DacState {
    uint8_t rgb[kDacEntries][3] = {};  // 6 bits per component
    uint8_t pelMask = 0xFF;
    uint8_t writeIndex = 0;
    uint8_t readIndex = 0;
    uint8_t component = 0;    // 0 red, 1 green, 2 blue: the next one of the triple
    uint8_t pending[3] = {};  // a triple being written takes effect whole
    bool readMode = false;    // last index written was the read index
};

// The monochrome graphics card: its two own registers beside the CRT
// controller (kept in VgaState::crtc), and 64 KiB of memory in planes[0].
struct MonoState {
    uint8_t modeControl = 0x29;    // 3B8h
    uint8_t configuration = 0x00;  // 3BFh: what the mode control may switch on
};

struct VgaState {
    AdapterKind kind = AdapterKind::Vga;
    uint8_t mode = 3;  // the BIOS mode last set
    DisplayTiming timing;

    uint8_t misc = 0x67;
    uint8_t sequencerIndex = 0;
    uint8_t sequencer[kSequencerCount] = {};
    uint8_t graphicsIndex = 0;
    uint8_t graphics[kGraphicsCount] = {};
    uint8_t attributeIndex = kAttrPaletteSource;  // index bits and the palette source bit
    bool attributeExpectsData = false;            // the 3C0h flip-flop
    uint8_t attribute[kAttributeCount] = {};
    uint8_t crtcIndex = 0;
    uint8_t crtc[kCrtcCount] = {};

    uint8_t latch[kPlaneCount] = {};
    DacState dac;
    std::array<std::array<uint8_t, kPlaneSize>, kPlaneCount> planes{};
    MonoState mono;
};

inline VgaState& Vga() { return *CurrentMachine().devices.vga; }

// Register blocks, each in its own file; Init* claims the block's ports.
void InitSequencer();
void InitGraphicsController();
void InitAttributeController();
void InitDac();
void InitCrtc();
void InitVideoMemory();

// Display timing, for the status register, the blink phases and the hosts.
uint8_t InputStatus1(uint64_t timeNs);
uint64_t FrameNumber(uint64_t timeNs);
// Whether the CRTC and status ports of the colour (3Dxh) or mono (3Bxh)
// range answer now, as the misc output register decides.
bool CrtcAnswersAt(uint16_t port);

// Plane bytes through the CPU's window, with the write pipeline.
uint8_t ReadVideoByte(uint32_t address);
void WriteVideoByte(uint32_t address, uint8_t value);

// The default colour tables a mode set loads into the DAC.
enum class ColourSet : uint8_t { Ega64, Cga16, Vga256 };
void LoadDefaultDac(ColourSet set);

// The monochrome card: its ports and memory window, mode 7, the picture.
void InitMonoCard();
bool MonoSetTextMode(bool clearMemory);
bool MonoIsTextMode();

// Where a character-set block lies in plane 2.
uint32_t FontBlockBase(int block);
