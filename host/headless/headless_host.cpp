#include "host/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "host/common/capture.h"
#include "host/common/options.h"
#include "host/common/wav_writer.h"
#include "host/headless/script.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse/mouse.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "machine/sound/sound.h"

namespace {

// One program's script. Its times count from originNs, which moves on by
// the time the script spent paused while a program it started ran.
struct ScriptRun {
    std::vector<ScriptAction> actions;
    size_t next = 0;
    uint64_t originNs = 0;
    uint64_t pausedAtNs = 0;
};

struct HeadlessRun {
    std::string programName;  // the first program's, for messages
    std::string scriptTemplate;
    bool scriptPerProgram = false;   // %p: each program reads its own
    std::vector<ScriptRun> scripts;  // the running program's last; the others wait
    // Releases of keys and buttons pressed by a script that paused: a key
    // that started a program still comes up as a physical key would.
    std::vector<ScriptAction> underway;
    std::set<int> heldKeys;
    uint16_t heldButtons = 0;
    RgbFrame frame;
};
HeadlessRun run;

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "%s: cannot write %s\n", run.programName.c_str(), path.c_str());
}

void NoteHeldInput(const ScriptAction& action) {
    switch (action.kind) {
        case ActionKind::KeyDown: run.heldKeys.insert(action.code); break;
        case ActionKind::KeyUp: run.heldKeys.erase(action.code); break;
        case ActionKind::RawCode:
            if (action.code & 0x80)
                run.heldKeys.erase(action.code & 0x7F);
            else
                run.heldKeys.insert(action.code);
            break;
        case ActionKind::MouseButtons: run.heldButtons = static_cast<uint16_t>(action.code); break;
        default: break;
    }
}

void Perform(const ScriptAction& action) {
    NoteHeldInput(action);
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

uint64_t NextDueNs() {
    uint64_t due = kNever;
    for (const ScriptAction& action : run.underway) due = std::min(due, action.timeNs);
    if (!run.scripts.empty()) {
        const ScriptRun& script = run.scripts.back();
        if (script.next < script.actions.size())
            due = std::min(due, script.originNs + script.actions[script.next].timeNs);
    }
    return due;
}

// Performs the earliest due action; false when none is due.
bool PerformNextDue(uint64_t now) {
    auto underway = std::min_element(run.underway.begin(), run.underway.end(),
                                     [](const auto& a, const auto& b) { return a.timeNs < b.timeNs; });
    ScriptRun* script = run.scripts.empty() ? nullptr : &run.scripts.back();
    bool scriptDue = script && script->next < script->actions.size() &&
                     script->originNs + script->actions[script->next].timeNs <= now;
    bool underwayDue = underway != run.underway.end() && underway->timeNs <= now;
    if (underwayDue && (!scriptDue || underway->timeNs <= script->originNs + script->actions[script->next].timeNs)) {
        ScriptAction action = *underway;
        run.underway.erase(underway);
        Perform(action);
        return true;
    }
    if (!scriptDue) return false;
    ScriptAction action = script->actions[script->next++];
    Perform(action);
    return true;
}

void ScriptEvent(uint64_t) {
    while (PerformNextDue(MachineNowNs())) {}
    if (uint64_t due = NextDueNs(); due != kNever)
        ScheduleEvent(ClockEvent::Host, due, ScriptEvent);
    else
        CancelEvent(ClockEvent::Host);
}

void ScheduleScript() {
    if (uint64_t due = NextDueNs(); due != kNever)
        ScheduleEvent(ClockEvent::Host, std::max(due, MachineNowNs()), ScriptEvent);
    else
        CancelEvent(ClockEvent::Host);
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
    // Dumps land where the run was started, whatever the drive is.
    for (ScriptAction& action : parse.actions)
        if (!action.path.empty()) action.path = std::filesystem::absolute(action.path).string();
    actions = std::move(parse.actions);
    return true;
}

// The releases still to come of what the pausing script holds down.
void HandOverInputUnderway(ScriptRun& script) {
    std::set<int> keys = run.heldKeys;
    bool buttons = run.heldButtons != 0;
    for (size_t i = script.next; i < script.actions.size();) {
        ScriptAction& action = script.actions[i];
        bool keyUp =
            action.kind == ActionKind::KeyUp || (action.kind == ActionKind::RawCode && (action.code & 0x80) != 0);
        int key = action.kind == ActionKind::RawCode ? action.code & 0x7F : action.code;
        bool release = (keyUp && keys.erase(key)) || (buttons && action.kind == ActionKind::MouseButtons);
        if (!release) {
            ++i;
            continue;
        }
        if (action.kind == ActionKind::MouseButtons) buttons = false;
        action.timeNs += script.originNs;
        run.underway.push_back(action);
        script.actions.erase(script.actions.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ProgramStarted(const std::string& name, int depth) {
    if (depth == 1 || !run.scriptPerProgram) return;
    ScriptRun& parent = run.scripts.back();
    HandOverInputUnderway(parent);
    parent.pausedAtNs = MachineNowNs();
    ScriptRun child;
    child.originNs = MachineNowNs();
    bool loaded = LoadScript(ScriptPathFor(run.scriptTemplate, name), child.actions);
    run.scripts.push_back(std::move(child));
    // A program whose script is missing would wait for input that never
    // comes: the run ends as a headless run without its script does.
    if (!loaded)
        ScheduleEvent(ClockEvent::Host, MachineNowNs(), [](uint64_t) { EndRun(2); });
    else
        ScheduleScript();
}

void ProgramEnded(const std::string&, int depth, int) {
    if (depth == 1 || !run.scriptPerProgram) return;
    HandOverInputUnderway(run.scripts.back());
    run.scripts.pop_back();
    ScriptRun& parent = run.scripts.back();
    parent.originNs += MachineNowNs() - parent.pausedAtNs;
    ScheduleScript();
}

}  // namespace

int RunHeadless(const HostOptions& options, const std::string& programName, void (*body)()) {
    run = HeadlessRun{};
    run.programName = programName;
    run.scriptTemplate = options.script;
    run.scriptPerProgram = options.script.find("%p") != std::string::npos;
    run.scripts.emplace_back();
    if (!LoadScript(ScriptPathFor(options.script, programName), run.scripts.back().actions)) return 2;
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
