#pragma once
// The machine as one object; the devices' own state lives in their modules
// and is reached here only to create and destroy it with the machine.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "machine/core/clock.h"
#include "machine/core/interrupts.h"
#include "machine/core/memory.h"
#include "machine/core/ports.h"
#include "machine/machine.h"

struct MemoryPage {
    uint8_t* direct = nullptr;  // plain memory, or null when a window serves the page
    const MemoryWindow* window = nullptr;
    uint32_t costNs = 0;
};

struct PicState;
struct PitState;
struct KeyboardState;
struct MouseState;
struct VgaState;
struct BiosState;
struct SoundState;

struct DeviceStates {
    std::unique_ptr<PicState> pic;
    std::unique_ptr<PitState> pit;
    std::unique_ptr<KeyboardState> keyboard;
    std::unique_ptr<MouseState> mouse;
    std::unique_ptr<VgaState> vga;
    std::unique_ptr<BiosState> bios;
    std::unique_ptr<SoundState> sound;
    DeviceStates();
    ~DeviceStates();
};

struct Machine {
    MachineSettings settings;
    ClockState clock;
    InterruptHandler vectors[256] = {};
    bool interruptsEnabled = true;
    int hardwareInterruptDepth = 0;
    int deferredStopCode = -1;  // a host's stop waiting for the handler to end
    uint64_t displayChanges = 0;
    std::vector<PortReadFn> portRead;
    std::vector<PortWriteFn> portWrite;
    std::vector<std::pair<uint16_t, uint16_t>> claimedPorts;  // first and last of each claim
    std::vector<uint8_t> ram;
    MemoryPage pages[kAddressSpace / 4096];
    DeviceStates devices;
};

// Every port access and device look-up goes through here: inline.
extern Machine* currentMachine;
inline Machine& CurrentMachine() { return *currentMachine; }
