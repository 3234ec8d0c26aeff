/*
 * Runs one program under one back end in a fixed order: start, a machine with settings fitted to
 * who drives it, sound sink, first tick, observer, program, then end, machine destroyed, close.
 * Tick reaches the back end through the shared pointer while a run is under way.
 */
#include "host/run/host_run.h"

#include <algorithm>

#include "machine/machine.h"
#include "machine/runtime/stop.h"

namespace {

const HostBackend* backend = nullptr;  // of the run under way
int endCode = 0;                       // for HostEndSoon

// Each Host clock event asks the back end and goes back through HostScheduleTick, so kNever
// cancels.
void Tick(uint64_t) { HostScheduleTick(backend->tick(MachineNowNs())); }

}  // namespace

// A due time already past runs at once: due at 5 ms when now is 7 ms fires at 7 ms.
void HostScheduleTick(uint64_t dueNs) {
    if (dueNs == kNever)
        CancelEvent(ClockEvent::Host);
    else
        ScheduleEvent(ClockEvent::Host, std::max(dueNs, MachineNowNs()), Tick);
}

void HostEndSoon(int exitCode) {
    endCode = exitCode;
    ScheduleEvent(ClockEvent::Host, MachineNowNs(), [](uint64_t) { EndRun(endCode); });
}

int RunHost(const HostBackend& host, const HostOptions& options, const std::string& programName, ProgramBody body) {
    backend = &host;
    HostStart start = backend->start(options, programName);
    if (start.exitCode != 0) {
        // Cleared so no Tick reads a back end that never started.
        backend = nullptr;
        return start.exitCode;
    }
    MachineSettings settings = options.machine;
    if (start.byPerson) {
        settings.keyboardRepeat = false;  // the host's own repeat arrives as further presses
        settings.maxTimeNs = kNever;      // a person ends the run, not a limit meant for tests
    }
    CreateMachine(settings);
    if (start.sound) SetSoundSink(start.sound);
    HostScheduleTick(backend->machineReady(MachineNowNs()));
    SetProgramObserver({backend->programStarted, backend->programEnded});
    int exitCode = RunProgram(programName, body);
    SetProgramObserver({});
    SetSoundSink(nullptr);
    exitCode = backend->end(exitCode);
    DestroyMachine();
    backend->close();
    backend = nullptr;
    return exitCode;
}
