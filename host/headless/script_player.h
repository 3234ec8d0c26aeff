#pragma once
// Plays a host's input script against the machine's clock: each action at
// its machine time, a script of its own for each program started when the
// path has %p (the parent's waits meanwhile), and the releases of keys and
// buttons that a pausing script still holds. The headless host and the
// page share it; what a dump becomes is the host's.

#include <cstdint>
#include <string>

struct ScriptOutputs {
    void (*shot)(const std::string& path) = nullptr;
    void (*text)(const std::string& path, const std::string& content) = nullptr;
};

// Loads the first program's script (none when the template is empty).
// False, with a message on standard error, when it cannot be read or parsed.
bool StartScriptPlayer(const std::string& scriptTemplate, const std::string& programName, ScriptOutputs outputs);
// The machine time of the next action, or kNever.
uint64_t ScriptNextDueNs();
// Performs every action due at nowNs, in time order.
void PerformDueScript(uint64_t nowNs);
// For the host's program observer: a child's own script starts or ends.
// False when the child's own script cannot be read.
bool ScriptProgramStarted(const std::string& name, int depth);
void ScriptProgramEnded(int depth);
