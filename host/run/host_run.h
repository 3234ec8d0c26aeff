#pragma once
// The one run of every host: the back end started, the machine made for
// it, the program run on both, everything taken down.

#include <cstdint>
#include <string>

#include "host/common/options.h"
#include "host/run/host_backend.h"
#include "machine/runtime/programs.h"

// The exit code of the program, or of the back end when it cannot start.
int RunHost(const HostBackend& host, const HostOptions& options, const std::string& programName, ProgramBody body);

// For back ends outside their tick (a program started, a script loaded):
// the host's next tick at machine time dueNs (not before now; kNever: none).
void HostScheduleTick(uint64_t dueNs);
// Ends the run with exitCode at the next safe point, as a stop would.
void HostEndSoon(int exitCode);
