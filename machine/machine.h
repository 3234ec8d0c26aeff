#pragma once
// The modelled PC: what programs and hosts include. Programs talk to it
// through ports, memory, interrupt calls and vectors, as they would to the
// real thing; hosts create it, feed input and read what it shows.

#include <cstdint>
#include <string>

#include "machine/core/clock.h"
#include "machine/core/interrupts.h"
#include "machine/core/memory.h"
#include "machine/core/ports.h"
#include "machine/core/registers.h"

enum class AdapterKind : uint8_t { Vga, Ega, Hercules };
enum class SoundCard : uint8_t { None, SoundBlaster };

struct MachineSettings {
    AdapterKind adapter = AdapterKind::Vga;
    SoundCard soundCard = SoundCard::SoundBlaster;
    uint16_t soundBlasterPort = 0x220;
    uint32_t heapKiB = 600;
    std::string drive = ".";                  // the host folder DOS names resolve in
    std::string userDrive;                    // when set, the drive is only read; writes land here (dos_names.h)
    uint64_t maxTimeNs = 600'000'000'000ull;  // a run that goes on longer is ended
    bool keyboardRepeat = true;               // off when the host sends its own key repeat
};

// Makes a fresh machine the current one, powered on: BIOS data area,
// vectors, timer, controller and text mode 3 as DOS leaves them.
void CreateMachine(const MachineSettings& settings);
void DestroyMachine();
bool MachineExists();
const MachineSettings& CurrentSettings();
// Counts what can change the picture (writes to the display adapter's
// ports and memory windows, video BIOS calls), so that a host can tell an
// unchanged screen without rendering it.
uint64_t DisplayChangeCount();
