#include "machine/machine.h"

#include <stdexcept>

#include "machine/bios/bios.h"
#include "machine/core/machine_state.h"
#include "machine/keyboard/keyboard.h"
#include "machine/keyboard/keyboard_state.h"
#include "machine/mouse/mouse_state.h"
#include "machine/pic/pic.h"
#include "machine/pic/pic_state.h"
#include "machine/pit/pit.h"
#include "machine/pit/pit_state.h"
#include "machine/runtime/runtime.h"
#include "machine/sound/sound.h"
#include "machine/sound/sound_state.h"
#include "machine/vga/vga.h"
#include "machine/vga/vga_state.h"

// The complete types live in the devices' private headers; only here are
// they needed together, to create and destroy a machine.
struct BiosState {};

DeviceStates::DeviceStates() = default;
DeviceStates::~DeviceStates() = default;

static std::unique_ptr<Machine> current;
Machine* currentMachine = nullptr;

bool MachineExists() { return current != nullptr; }
const MachineSettings& CurrentSettings() { return current->settings; }

uint64_t DisplayChangeCount() { return current->displayChanges; }

void InitPorts(Machine& m);
void ForgetPorts();
void InitMemory(Machine& m);

static void TimeLimitReached(uint64_t) { StopAtTimeLimit(); }

void CreateMachine(const MachineSettings& settings) {
    std::unique_ptr<Machine> previous = std::move(current);
    current = std::make_unique<Machine>();
    currentMachine = current.get();
    Machine& m = *current;
    // A machine that replaces another takes over its port tables, memory
    // and video memory, all made afresh below: a process that makes
    // machine after machine (the tests, the fuzzers) would otherwise page
    // megabytes in for each one.
    if (previous) {
        m.portRead.swap(previous->portRead);
        m.portWrite.swap(previous->portWrite);
        m.claimedPorts.swap(previous->claimedPorts);
        m.ram.swap(previous->ram);
        m.devices.vga.swap(previous->devices.vga);
        previous.reset();
    }
    m.settings = settings;
    for (int i = 0; i < static_cast<int>(ClockEvent::Count); ++i) m.clock.eventDueNs[i] = kNever;
    clockState = &m.clock;
    InitPorts(m);
    InitMemory(m);
    InitPic();
    InitPit();
    InitKeyboard(settings.keyboardRepeat);
    InitVga(settings.adapter);
    InitSound(settings);
    InstallBios();
    InitRuntime(settings);
    ScheduleEvent(ClockEvent::TimeLimit, settings.maxTimeNs, TimeLimitReached);
}

void DestroyMachine() {
    current.reset();
    currentMachine = nullptr;
    clockState = nullptr;
    ForgetPorts();
}
