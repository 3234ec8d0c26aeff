// Host time of starting a program: a child started in the machine of its
// parent (the run time's EXEC, with every module of the issue's programs
// set aside and fresh, a heap and files of its own), beside what a child
// process cost before (fork and exec of a program file that only prints
// its help, without machine or window).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "machine/machine.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "programs/issue_programs.h"

namespace fs = std::filesystem;

namespace {

void EmptyChild() {}

benchmark::State* running = nullptr;

void ParentStartingChildren() {
    int exitCode = 0;
    for (auto _ : *running) ExecProgram("empty.exe", exitCode);
}

void StartChildInTheSameMachine(benchmark::State& state) {
    fs::path drive = fs::temp_directory_path() / ("kv8startbench" + std::to_string(getpid()));
    fs::create_directories(drive);
    std::ofstream(drive / "empty.exe") << "";
    AddIssuePrograms();  // their modules' state is what a start sets aside
    AddProgram("empty", EmptyChild);
    MachineSettings settings;
    settings.drive = drive.string();
    settings.maxTimeNs = kNever;
    CreateMachine(settings);
    running = &state;
    RunProgram("parent", ParentStartingChildren);
    DestroyMachine();
    fs::remove_all(drive);
}
BENCHMARK(StartChildInTheSameMachine)->Unit(benchmark::kMicrosecond);

extern "C" char** environ;

void StartChildProcess(benchmark::State& state) {
    std::string program = std::string(KV8_DEFAULT_ISSUE_DIR) + "/kv8run";
    char help[] = "--help";
    char* argv[] = {program.data(), help, nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), &quiet, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start kv8run");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(StartChildProcess)->Unit(benchmark::kMicrosecond);

}  // namespace
