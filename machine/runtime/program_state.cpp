#include "machine/runtime/program_state.h"

namespace {
// Registered from static initialisers of other files, so it must exist
// before the first of them runs.
std::vector<ProgramStateEntry>& Entries() {
    static std::vector<ProgramStateEntry> entries;
    return entries;
}
}  // namespace

void AddProgramStateEntry(ProgramStateEntry entry) { Entries().push_back(std::move(entry)); }

void EnterProgramState() {
    for (ProgramStateEntry& entry : Entries()) entry.enter();
}

void LeaveProgramState() {
    for (auto it = Entries().rbegin(); it != Entries().rend(); ++it) it->leave();
}

void ResetProgramState() {
    for (ProgramStateEntry& entry : Entries()) entry.reset();
}
