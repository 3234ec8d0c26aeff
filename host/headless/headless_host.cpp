#include "host/headless/headless_host.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/common/capture.h"
#include "host/common/wav_writer.h"
#include "host/headless/script.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse/mouse.h"
#include "machine/runtime/stop.h"
#include "machine/sound/sound.h"

namespace {

struct HeadlessRun {
    std::vector<ScriptAction> actions;
    size_t next = 0;
    std::string programName;
    RgbFrame frame;
};
HeadlessRun run;

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "%s: cannot write %s\n", run.programName.c_str(), path.c_str());
}

void Perform(const ScriptAction& action) {
    switch (action.kind) {
        case ActionKind::KeyDown: KeyboardPress(static_cast<uint8_t>(action.code), action.character); break;
        case ActionKind::KeyUp: KeyboardRelease(static_cast<uint8_t>(action.code)); break;
        case ActionKind::RawCode: KeyboardSendRaw(static_cast<uint8_t>(action.code), action.character); break;
        case ActionKind::MouseMove: MouseHostMove(action.x, action.y); break;
        case ActionKind::MouseButtons: MouseHostButtons(static_cast<uint16_t>(action.code)); break;
        case ActionKind::Shot:
            CaptureFrame(run.frame, MachineNowNs());
            if (!WritePng(action.path, run.frame))
                std::fprintf(stderr, "%s: cannot write %s\n", run.programName.c_str(), action.path.c_str());
            break;
        case ActionKind::Text: WriteTextFile(action.path, TextScreenDump()); break;
        case ActionKind::Attrs: WriteTextFile(action.path, AttributeDump()); break;
        case ActionKind::Close: StopOnClose();
    }
}

void ScriptEvent(uint64_t) {
    while (run.next < run.actions.size() && run.actions[run.next].timeNs <= MachineNowNs()) {
        const ScriptAction& action = run.actions[run.next++];
        Perform(action);
    }
    if (run.next < run.actions.size()) ScheduleEvent(ClockEvent::Host, run.actions[run.next].timeNs, ScriptEvent);
}

bool LoadScript(const std::string& path, std::vector<ScriptAction>& actions) {
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script %s\n", run.programName.c_str(), path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptParse parse = ParseScript(text.str());
    if (!parse.ok) {
        std::fprintf(stderr, "%s: script %s, %s\n", run.programName.c_str(), path.c_str(), parse.error.c_str());
        return false;
    }
    // Dumps land where the run was started, even if the program changes
    // its folder (kv8play plays from the module's).
    for (ScriptAction& action : parse.actions)
        if (!action.path.empty()) action.path = std::filesystem::absolute(action.path).string();
    actions = std::move(parse.actions);
    return true;
}

}  // namespace

int RunHeadless(const HostOptions& options, const std::string& programName, void (*body)()) {
    run = HeadlessRun{};
    run.programName = programName;
    if (!LoadScript(options.script, run.actions)) return 2;
    CreateMachine(options.machine);
    if (!run.actions.empty()) ScheduleEvent(ClockEvent::Host, run.actions.front().timeNs, ScriptEvent);
    if (!options.wavPath.empty()) {
        StartWavCapture();
        SetSoundSink(WavCaptureSink);
    }
    std::string wavPath = options.wavPath.empty() ? "" : std::filesystem::absolute(options.wavPath).string();
    int exitCode = RunProgram(body);
    if (!wavPath.empty() && !FinishWavCapture(wavPath))
        std::fprintf(stderr, "%s: cannot write %s\n", programName.c_str(), wavPath.c_str());
    DestroyMachine();
    return exitCode;
}
