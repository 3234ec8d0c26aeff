/*
 * Runs program bodies that this process holds under their names, either directly or through
 * ExecProgram, which turns a DOS file name into a body. RunProgram wraps each body in a DOS memory
 * mark, the program's own state and heap, and the shared depth counter, then undoes them in
 * reverse order, so nested runs unwind like a stack. BeginRun is called only when the outermost
 * program starts.
 */
#include "machine/runtime/programs.h"

#include <sys/stat.h>

#include <cctype>
#include <map>

#include "machine/core/clock.h"
#include "machine/machine.h"
#include "machine/runtime/dos_memory.h"
#include "machine/runtime/dos_names.h"
#include "machine/runtime/file_checks.h"
#include "machine/runtime/heap.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"

namespace {

// The local static is built on first use, so an AddProgram call from another file's static
// initialiser finds the map ready whatever the order of initialisation.
std::map<std::string, ProgramBody>& Bodies() {
    static std::map<std::string, ProgramBody> bodies;
    return bodies;
}

// Deeper than this, DOS would long have run out of memory for another copy.
constexpr int kDepthLimit = 8;

// The number of RunProgram calls under way; 0 when no program runs.
int depth = 0;
ProgramObserver observer;

bool IsFileOnDrive(const std::string& dosName) {
    DosPath placed = ResolveDosName(dosName, NameUse::Read);
    struct stat info {};
    // True only when the name resolves without a DOS error and names a regular host file, so a
    // directory of that name does not count.
    return !placed.dosError && stat(placed.path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "KV8RUN.EXE" is the program kv8run, whose file on this system may also
// go without the extension. Only what DOS could run is a program.
std::string ProgramNameOf(const std::string& dosName) {
    size_t dot = dosName.rfind('.');
    std::string base = dosName.substr(0, dot);
    // The extension keeps its dot and is lower-cased: "KV8RUN.COM" gives ".com".
    std::string extension = dot == std::string::npos ? "" : Lower(dosName.substr(dot));
    if (extension != "" && extension != ".exe" && extension != ".com") return {};
    // A name with no extension must exist as given; "KV8RUN.EXE" also passes when only a file
    // "KV8RUN" is there.
    if (!IsFileOnDrive(dosName) && (extension.empty() || !IsFileOnDrive(base))) return {};
    return Lower(base);
}

}  // namespace

int RunProgram(const std::string& name, ProgramBody body) {
    // The run-wide stop state is reset only at the outermost start, so an ending asked for inside
    // a child still holds for its parents.
    if (depth == 0) BeginRun();
    // The mark is taken before the child allocates, so ReleaseDosMemory frees what the child took.
    uint16_t dosMemory = DosMemoryMark();
    EnterProgramState();
    InitHeap(static_cast<size_t>(CurrentSettings().heapKiB) * 1024);
    ++depth;
    if (observer.started) observer.started(name, depth);
    // RunWithStops catches every stop, so the teardown below runs however the body ends.
    int exitCode = RunWithStops(body);
    if (observer.ended) observer.ended(name, depth, exitCode);
    --depth;
    CloseProgramFiles();
    LeaveProgramState();
    ReleaseDosMemory(dosMemory);
    return exitCode;
}

int RunProgram(ProgramBody body) { return RunProgram("", body); }
int ProgramDepth() { return depth; }
void SetProgramObserver(ProgramObserver newObserver) { observer = newObserver; }

void AddProgram(const std::string& name, ProgramBody body) { Bodies()[name] = body; }

ProgramBody FindProgram(const std::string& name) {
    auto it = Bodies().find(name);
    return it == Bodies().end() ? nullptr : it->second;
}

ExecResult ExecProgram(const std::string& dosName, int& exitCode) {
    SafePoint();
    ChargeNs(Costs().interruptCallNs);
    // Zeroed first, so a NotFound or OutOfMemory result reports exit code 0.
    exitCode = 0;
    std::string name = ProgramNameOf(dosName);
    ProgramBody body = name.empty() ? nullptr : FindProgram(name);
    if (!body) return ExecResult::NotFound;
    // A call made at depth 8 returns OutOfMemory instead of starting a ninth level.
    if (ProgramDepth() >= kDepthLimit) return ExecResult::OutOfMemory;
    exitCode = RunProgram(name, body);
    // When EndRun was called during the child, the parent stops here with the same code, and so on
    // up the chain.
    if (int ending = RunEndingCode(); ending >= 0) StopProgram(ending);
    return ExecResult::Ran;
}
