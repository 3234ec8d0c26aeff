/*
 * Starts a program file: parses the options, answers --help, sets the phosphor, looks up the
 * program body by name and hands it to the headless or window host. A bad option or an unknown
 * program name returns 2 before any host runs.
 */
#include "host/common/host_main.h"

#include <cstdio>

#include "host/common/capture.h"
#include "host/common/options.h"
#include "host/headless/headless_host.h"
#include "machine/runtime/programs.h"

// Provided by the window host, or by a stand-in when it is not built.
int RunWindow(const HostOptions& options, const std::string& programName, void (*body)());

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
    // Set before either host runs, so every captured frame already uses the chosen colour.
    SetPhosphor(parsed.options.phosphor);
    ProgramBody body = FindProgram(programName);
    if (!body) {
        std::fprintf(stderr, "%s: this program file carries no program of that name\n", programName.c_str());
        return 2;
    }
    if (parsed.options.host == HostKind::Headless) return RunHeadless(parsed.options, programName, body);
    return RunWindow(parsed.options, programName, body);
}
