/*
 * Finds a DOS-named program as an executable in the current directory and runs it as a child with
 * no arguments, blocking until it ends.
 */
#include "launcher/child_process.h"

#include <errno.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "machine/runtime/files.h"

namespace {

bool IsProgram(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// "kv8run.exe" is "kv8run" on this system.
std::string ProgramPath(const std::string& dosName) {
    std::string path = ResolveDosName(dosName);
    if (IsProgram(path)) return "./" + path;
    size_t dot = dosName.rfind('.');
    if (dot != std::string::npos) {
        path = ResolveDosName(dosName.substr(0, dot));
        if (IsProgram(path)) return "./" + path;
    }
    return {};
}

}  // namespace

ChildStart RunChild(const std::string& dosName) {
    std::string path = ProgramPath(dosName);
    if (path.empty()) return ChildStart::NotFound;
    pid_t child = fork();
    // A fork that fails for lack of memory or process slots maps to OutOfMemory.
    if (child < 0) return errno == ENOMEM || errno == EAGAIN ? ChildStart::OutOfMemory : ChildStart::Failed;
    if (child == 0) {
        char* argv[] = {path.data(), nullptr};
        execv(path.c_str(), argv);
        // Reached only if execv fails; _exit skips the stdio flushes and exit handlers the child
        // copied from the parent.
        _exit(127);
    }
    int status = 0;
    // Retried while a signal interrupts the wait; the child's status is not examined.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return ChildStart::Ran;
}
