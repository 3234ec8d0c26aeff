#include "host/run/host_main.h"

#include <cstdio>
#include <filesystem>

#include "host/common/capture.h"
#include "host/common/options.h"
#include "host/run/drive_choice.h"
#include "host/run/host_run.h"
#include "host/run/host_table.h"
#include "machine/runtime/programs.h"

namespace {

void SayNoHost(const std::string& programName, HostKind kind) {
    const char* name = kind == HostKind::Headless ? "headless" : "window";
    const char* other = kind == HostKind::Headless ? "window" : "headless";
    std::fprintf(stderr, "%s: this build has no %s host; run it with --host=%s (or KV8_HOST=%s)\n", programName.c_str(),
                 name, other, other);
}

// As the options will read it, flag or variable; arguments that cannot be
// read count as given, so that their error, not a drive added here, is told.
bool DriveGiven(std::vector<std::string> hostArguments) {
    char noName[] = "";
    std::vector<char*> argv = HostArgv(noName, hostArguments);
    OptionsResult parsed = ParseHostOptions(static_cast<int>(argv.size()), argv.data(), "");
    return !parsed.ok || parsed.options.driveGiven;
}

}  // namespace

int HostMain(int argc, char** argv, const std::string& programName) {
    OptionsResult parsed = ParseHostOptions(argc, argv, programName);
    if (!parsed.ok) {
        std::fprintf(stderr, "%s: %s (see --help)\n", programName.c_str(), parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(HostHelpText(programName).c_str(), stdout);
        return 0;
    }
    if (std::string error = ChooseDrive(parsed.options, DrivePlacesOfThisProcess()); !error.empty()) {
        std::fprintf(stderr, "%s: %s\n", programName.c_str(), error.c_str());
        return 2;
    }
    SetPhosphor(parsed.options.phosphor);
    ProgramBody body = FindProgram(programName);
    if (!body) {
        std::fprintf(stderr, "%s: this program file carries no program of that name\n", programName.c_str());
        return 2;
    }
    const HostBackend* host = FindHostBackend(parsed.options.host);
    if (!host) {
        SayNoHost(programName, parsed.options.host);
        return 1;
    }
    return RunHost(*host, parsed.options, programName, body);
}

std::string PutFileOnDrive(const std::string& hostPath, std::vector<std::string>& hostArguments) {
    std::filesystem::path path(hostPath);
    if (path.has_parent_path()) {
        hostArguments.push_back("--drive=" + path.parent_path().string());
    } else if (!DriveGiven(hostArguments)) {
        // A bare name is a path like any other: the file in the current
        // folder when it is there, else the one on the default drive.
        std::error_code error;
        if (std::filesystem::exists(path, error)) hostArguments.push_back("--drive=.");
    }
    return path.filename().string();
}

std::vector<char*> HostArgv(char* argv0, std::vector<std::string>& hostArguments) {
    std::vector<char*> arguments{argv0};
    for (std::string& argument : hostArguments) arguments.push_back(argument.data());
    return arguments;
}
