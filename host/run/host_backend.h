#pragma once
// What one kind of host does its own way. The run (host_run) does what
// every host does the same way around it: the machine's settings, the
// machine itself, the sound sink, the host's clock event, the program
// observer, the program's run and the teardown.

#include <cstdint>
#include <string>

#include "host/common/options.h"
#include "machine/sound/sound.h"

// What a back end's start found.
struct HostStart {
    int exitCode = 0;           // not 0: the host cannot run, and the run ends with this code
    bool byPerson = false;      // a person drives the run: the host's own key repeat, no time limit
    SoundSink sound = nullptr;  // where the machine's samples go; nowhere without one
};

struct HostBackend {
    // Before the machine exists: a window, a canvas, a script.
    HostStart (*start)(const HostOptions& options, const std::string& programName);
    // The machine exists: the machine time of the host's first tick (kNever: none until asked).
    uint64_t (*machineReady)(uint64_t nowNs);
    // The host's clock event, at the time it asked for: input, pacing, a
    // picture, sound. Returns the machine time of the next (kNever: none
    // until asked, see HostScheduleTick).
    uint64_t (*tick)(uint64_t nowNs);
    // The program observer's: a program of the chain started or ended.
    void (*programStarted)(const std::string& name, int depth);
    void (*programEnded)(const std::string& name, int depth, int exitCode);
    // The program is over, the machine still there: the last picture, the
    // files. Returns the run's exit code.
    int (*end)(int exitCode);
    // The machine is gone: what start opened is closed.
    void (*close)();
};
