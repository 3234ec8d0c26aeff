#include "host/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/common/capture.h"
#include "host/common/options.h"
#include "host/common/png_file.h"
#include "host/common/wav_writer.h"
#include "host/headless/script_player.h"
#include "machine/machine.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "machine/sound/sound.h"

namespace {

std::string firstProgram;  // for messages
RgbFrame frame;

void WriteShot(const std::string& path) {
    CaptureFrame(frame, MachineNowNs());
    if (!WritePng(path, frame)) std::fprintf(stderr, "%s: cannot write %s\n", firstProgram.c_str(), path.c_str());
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "%s: cannot write %s\n", firstProgram.c_str(), path.c_str());
}

void ScriptEvent(uint64_t);

void ScheduleScript() {
    if (uint64_t due = ScriptNextDueNs(); due != kNever)
        ScheduleEvent(ClockEvent::Host, std::max(due, MachineNowNs()), ScriptEvent);
    else
        CancelEvent(ClockEvent::Host);
}

void ScriptEvent(uint64_t) {
    PerformDueScript(MachineNowNs());
    ScheduleScript();
}

void ProgramStarted(const std::string& name, int depth) {
    // A program whose script is missing would wait for input that never
    // comes: the run ends as a headless run without its script does.
    if (!ScriptProgramStarted(name, depth))
        ScheduleEvent(ClockEvent::Host, MachineNowNs(), [](uint64_t) { EndRun(2); });
    else
        ScheduleScript();
}

void ProgramEnded(const std::string&, int depth, int) {
    ScriptProgramEnded(depth);
    ScheduleScript();
}

}  // namespace

int RunHeadless(const HostOptions& options, const std::string& programName, void (*body)()) {
    firstProgram = programName;
    if (!StartScriptPlayer(options.script, programName, {WriteShot, WriteTextFile})) return 2;
    CreateMachine(options.machine);
    ScheduleScript();
    if (!options.wavPath.empty()) {
        StartWavCapture();
        SetSoundSink(WavCaptureSink);
    }
    std::string wavPath = options.wavPath.empty() ? "" : std::filesystem::absolute(options.wavPath).string();
    SetProgramObserver({ProgramStarted, ProgramEnded});
    int exitCode = RunProgram(programName, body);
    SetProgramObserver({});
    if (!wavPath.empty() && !FinishWavCapture(wavPath))
        std::fprintf(stderr, "%s: cannot write %s\n", programName.c_str(), wavPath.c_str());
    DestroyMachine();
    return exitCode;
}
