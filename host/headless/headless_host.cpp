/*
 * Acts as the headless HostBackend, tying a run to its input script and output files. Start loads
 * the script player and picks the sound sink, and MachineReady opens WAV capture. Tick performs
 * the script actions that are due, and each program start or end moves the script to that
 * program's part. Every callback returns or schedules the next machine time the script needs, and
 * End writes the WAV file.
 */
#include "host/headless/headless_host.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/common/capture.h"
#include "host/common/png_file.h"
#include "host/common/wav_writer.h"
#include "host/headless/script_player.h"
#include "host/run/host_run.h"
#include "machine/machine.h"

namespace {

std::string firstProgram;  // for messages
std::string wavPath;       // absolute: the programs never change the folder, a test might
// Kept between shots, so its pixel vector can reuse its storage.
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

HostStart Start(const HostOptions& options, const std::string& programName) {
    firstProgram = programName;
    // A script that cannot be loaded ends the run with exit code 2.
    if (!StartScriptPlayer(options.script, programName, {WriteShot, WriteTextFile})) return {.exitCode = 2};
    wavPath = options.wavPath.empty() ? "" : std::filesystem::absolute(options.wavPath).string();
    // Without a WAV path the sound sink stays null, so no samples are collected.
    return {.sound = wavPath.empty() ? nullptr : WavCaptureSink};
}

uint64_t MachineReady(uint64_t) {
    // Capture is reset here, once the machine is ready, rather than in Start.
    if (!wavPath.empty()) StartWavCapture();
    return ScriptNextDueNs();
}

uint64_t Tick(uint64_t nowNs) {
    PerformDueScript(nowNs);
    return ScriptNextDueNs();
}

void ProgramStarted(const std::string& name, int depth) {
    // A program whose script is missing would wait for input that never
    // comes: the run ends as a headless run without its script does.
    if (!ScriptProgramStarted(name, depth))
        HostEndSoon(2);
    else
        HostScheduleTick(ScriptNextDueNs());
}

// The program's end can change which script part is due next, so the tick is rescheduled.
void ProgramEnded(const std::string&, int depth, int) {
    ScriptProgramEnded(depth);
    HostScheduleTick(ScriptNextDueNs());
}

int End(int exitCode) {
    // A failed WAV write is reported but leaves the exit code unchanged.
    if (!wavPath.empty() && !FinishWavCapture(wavPath))
        std::fprintf(stderr, "%s: cannot write %s\n", firstProgram.c_str(), wavPath.c_str());
    return exitCode;
}

void Close() {}

}  // namespace

const HostBackend kHeadlessHost = {Start, MachineReady, Tick, ProgramStarted, ProgramEnded, End, Close};
