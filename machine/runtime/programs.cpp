#include "machine/runtime/programs.h"

#include <sys/stat.h>

#include <cctype>
#include <map>

#include "machine/core/clock.h"
#include "machine/runtime/files.h"
#include "machine/runtime/stop.h"

namespace {

std::map<std::string, ProgramBody>& Bodies() {
    static std::map<std::string, ProgramBody> bodies;
    return bodies;
}

// Deeper than this, DOS would long have run out of memory for another copy.
constexpr int kDepthLimit = 8;

bool IsFileOnDrive(const std::string& dosName) {
    std::string path = ResolveDosName(dosName);
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "KV8RUN.EXE" is the program kv8run, whose file on this system may also
// go without the extension.
std::string ProgramNameOf(const std::string& dosName) {
    size_t dot = dosName.rfind('.');
    std::string base = dosName.substr(0, dot);
    if (!IsFileOnDrive(dosName) && (dot == std::string::npos || !IsFileOnDrive(base))) return {};
    for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return base;
}

}  // namespace

void AddProgram(const std::string& name, ProgramBody body) { Bodies()[name] = body; }

ProgramBody FindProgram(const std::string& name) {
    auto it = Bodies().find(name);
    return it == Bodies().end() ? nullptr : it->second;
}

ExecResult ExecProgram(const std::string& dosName, int& exitCode) {
    SafePoint();
    ChargeNs(Costs().interruptCallNs);
    exitCode = 0;
    std::string name = ProgramNameOf(dosName);
    ProgramBody body = name.empty() ? nullptr : FindProgram(name);
    if (!body) return ExecResult::NotFound;
    if (ProgramDepth() >= kDepthLimit) return ExecResult::OutOfMemory;
    exitCode = RunProgram(name, body);
    if (int ending = RunEndingCode(); ending >= 0) StopProgram(ending);
    return ExecResult::Ran;
}
