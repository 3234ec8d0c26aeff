// kv8play: a module played by the magazine's own player, through the same
// modelled machine, on the device a person or a test picks.
#include <cstdio>

#include "host/common/options.h"
#include "host/run/host_main.h"
#include "machine/core/clock.h"
#include "machine/core/interrupts.h"
#include "machine/pc_numbers.h"
#include "machine/runtime/files.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "machine/sound/sound.h"
#include "music/kv8play/play_request.h"
#include "music/mixer.h"
#include "music/mod_player.h"

namespace {

// Used by main only when no --seconds was given and the host options name the headless host, so
// such a run ends by time instead of waiting for a key.
constexpr uint32_t kHeadlessDefaultSeconds = 30;
// Machine time run between two keyboard polls, 10 ms.
constexpr uint64_t kKeyPollNs = 10'000'000;

PlayRequest request;
std::string moduleName;  // a bare DOS name on the drive

// Reports through the modelled program's standard output with DOS line ends, then stops it with
// status 1; being noreturn, the Fail calls in PortOf and PlayBody need no return or break after
// them.
[[noreturn]] void Fail(const std::string& message) {
    WriteStandardOutput("kv8play: " + message + "\r\n");
    StopProgram(1);
}

// The Sound Blaster's port is found only when play starts; 0 from detection means none answers and
// ends the program. The final return 0 covers a value outside the enum.
uint16_t PortOf(OutputDevice device) {
    switch (device) {
        case OutputDevice::SoundBlaster: {
            uint16_t port = DetectSoundBlaster();
            if (port == 0) Fail("no Sound Blaster answers (is it --sound=none?)");
            return port;
        }
        case OutputDevice::Speaker: return kSpeakerPort;
        case OutputDevice::PrinterPort1: return kPrinterDataPort1;
        case OutputDevice::PrinterPort2: return kPrinterDataPort2;
    }
    return 0;
}

// A key found by the test call is also read, so that it leaves the keyboard buffer.
bool KeyWaiting() {
    Registers regs;
    regs.setAh(kKeyboardTest);
    Intr(kKeyboardService, regs);
    if (regs.flags & kZeroFlag) return false;
    regs.setAh(kKeyboardRead);
    Intr(kKeyboardService, regs);
    return true;
}

void PlayUntilKeyOrTime() {
    // With seconds 0 the end is kNever; with 30 it is now plus 30 000 000 000 ns. Each step runs
    // the smaller of 10 ms and the time left, so the run never passes the end.
    uint64_t end = request.seconds ? MachineNowNs() + request.seconds * 1'000'000'000ull : kNever;
    while (MachineNowNs() < end && !KeyWaiting()) RunFor(std::min(kKeyPollNs, end - MachineNowNs()));
}

void PlayBody() {
    InitModPlayer();
    uint16_t first = PortOf(request.outputs[0]);
    // A second port of 0 means there is a single output.
    uint16_t second = request.outputs.size() > 1 ? PortOf(request.outputs[1]) : 0;
    switch (StartModule(moduleName, first, second, request.rateHz)) {
        case kStartPlaying: break;
        case kStartCannotOpen: Fail("cannot open " + moduleName);
        case kStartNoMemory: Fail(moduleName + " does not fit the heap (see --heap)");
        default: Fail("no output to play on");
    }
    PlayUntilKeyOrTime();
    StopModule();
}

bool Headless(std::vector<char*>& arguments) {
    OptionsResult parsed = ParseHostOptions(static_cast<int>(arguments.size()), arguments.data(), "kv8play");
    return parsed.ok && parsed.options.host == HostKind::Headless;
}

}  // namespace

int main(int argc, char** argv) {
    request = ParsePlayArguments(argc, argv);
    if (!request.error.empty()) {
        std::fprintf(stderr, "kv8play: %s (see --help)\n", request.error.c_str());
        return 2;
    }
    if (request.help) std::fputs(PlayUsageText().c_str(), stdout);
    moduleName = PutFileOnDrive(request.modulePath, request.hostArguments);
    std::vector<char*> arguments = HostArgv(argv[0], request.hostArguments);
    // Host options are parsed here only to learn the host kind; an explicit --seconds is never
    // overridden.
    if (request.seconds == 0 && Headless(arguments)) request.seconds = kHeadlessDefaultSeconds;
    AddProgram("kv8play", PlayBody);
    return HostMain(static_cast<int>(arguments.size()), arguments.data(), "kv8play");
}
