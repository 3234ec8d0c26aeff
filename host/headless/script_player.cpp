/*
 * Plays parsed input scripts against machine time through one global player that keeps a stack of
 * scripts, of which only the top one advances. StartScriptPlayer resets the player and loads the
 * first script. The host asks ScriptNextDueNs when to wake and then calls PerformDueScript, which
 * performs due actions one at a time. When the template has %p, ScriptProgramStarted pauses the
 * parent by moving releases of its held keys and buttons into underway at absolute times, then
 * pushes the child's script. ScriptProgramEnded pops the child and shifts the parent's origin by
 * the length of the pause. NoteHeldInput records what is held so that those releases can be found.
 */
#include "host/headless/script_player.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "host/common/capture.h"
#include "host/common/options.h"
#include "host/headless/script.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse/mouse.h"
#include "machine/runtime/stop.h"

namespace {

// One program's script. Its times count from originNs, which moves on by
// the time the script spent paused while a program it started ran.
struct ScriptRun {
    // Times are relative to originNs; next indexes the first action not yet performed.
    std::vector<ScriptAction> actions;
    size_t next = 0;
    uint64_t originNs = 0;
    // Set when a child starts. ScriptProgramEnded adds the pause to originNs: paused at 2 s and
    // resumed at 5 s gives an origin 3 s later, so an action at 2.5 s fires at 5.5 s.
    uint64_t pausedAtNs = 0;
};

struct ScriptPlayer {
    std::string programName;  // the first program's, for messages
    std::string scriptTemplate;
    bool scriptPerProgram = false;   // %p: each program reads its own
    std::vector<ScriptRun> scripts;  // the running program's last; the others wait
    // Releases of keys and buttons pressed by a script that paused: a key
    // that started a program still comes up as a physical key would.
    std::vector<ScriptAction> underway;
    // Codes of keys currently down, as the performed actions left them.
    std::set<int> heldKeys;
    // The last button mask a script set; nonzero means a release may still follow.
    uint16_t heldButtons = 0;
    ScriptOutputs outputs;
};
ScriptPlayer player;

void NoteHeldInput(const ScriptAction& action) {
    switch (action.kind) {
        case ActionKind::KeyDown: player.heldKeys.insert(action.code); break;
        case ActionKind::KeyUp: player.heldKeys.erase(action.code); break;
        case ActionKind::RawCode:
            // A raw code with bit 7 set counts as the release of the key in its low seven bits, so
            // 0x9E releases 0x1E.
            if (action.code & 0x80)
                player.heldKeys.erase(action.code & 0x7F);
            else
                player.heldKeys.insert(action.code);
            break;
        case ActionKind::MouseButtons: player.heldButtons = static_cast<uint16_t>(action.code); break;
        default: break;
    }
}

void Perform(const ScriptAction& action) {
    // Held state is recorded for every kind before the action takes effect.
    NoteHeldInput(action);
    switch (action.kind) {
        case ActionKind::KeyDown: KeyboardPress(static_cast<uint8_t>(action.code), action.character); break;
        case ActionKind::KeyUp: KeyboardRelease(static_cast<uint8_t>(action.code)); break;
        case ActionKind::RawCode: KeyboardSendRaw(static_cast<uint8_t>(action.code), action.character); break;
        case ActionKind::MouseMove: MouseHostMove(action.x, action.y); break;
        case ActionKind::MouseButtons: MouseHostButtons(static_cast<uint16_t>(action.code)); break;
        case ActionKind::Shot: player.outputs.shot(action.path); break;
        case ActionKind::Text: player.outputs.text(action.path, TextScreenDump()); break;
        case ActionKind::Attrs: player.outputs.text(action.path, AttributeDump()); break;
        case ActionKind::Close: StopOnClose();
    }
}

// Performs the earliest due action; false when none is due.
bool PerformNextDue(uint64_t now) {
    // Underway is unsorted, so its earliest release is searched for on each call.
    auto underway = std::min_element(player.underway.begin(), player.underway.end(),
                                     [](const auto& a, const auto& b) { return a.timeNs < b.timeNs; });
    // Only the top script plays; paused parents are not looked at.
    ScriptRun* script = player.scripts.empty() ? nullptr : &player.scripts.back();
    bool scriptDue = script && script->next < script->actions.size() &&
                     script->originNs + script->actions[script->next].timeNs <= now;
    bool underwayDue = underway != player.underway.end() && underway->timeNs <= now;
    // A release wins a tie with a script action: underway at 100 ms and script at 100 ms performs
    // the release first.
    if (underwayDue && (!scriptDue || underway->timeNs <= script->originNs + script->actions[script->next].timeNs)) {
        ScriptAction action = *underway;
        player.underway.erase(underway);
        Perform(action);
        return true;
    }
    if (!scriptDue) return false;
    // The index moves on before Perform, so the action counts as done.
    ScriptAction action = script->actions[script->next++];
    Perform(action);
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptAction>& actions) {
    // An empty path means no script: success with no actions.
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script %s\n", player.programName.c_str(), path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptParse parse = ParseScript(text.str());
    if (!parse.ok) {
        std::fprintf(stderr, "%s: script %s, %s\n", player.programName.c_str(), path.c_str(), parse.error.c_str());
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
    std::set<int> keys = player.heldKeys;
    bool buttons = player.heldButtons != 0;
    for (size_t i = script.next; i < script.actions.size();) {
        ScriptAction& action = script.actions[i];
        bool keyUp =
            action.kind == ActionKind::KeyUp || (action.kind == ActionKind::RawCode && (action.code & 0x80) != 0);
        int key = action.kind == ActionKind::RawCode ? action.code & 0x7F : action.code;
        // keys.erase succeeds only for a held key not yet claimed, so a key's second later release
        // stays in the script; the first later MouseButtons action is handed over whatever mask it
        // sets.
        bool release = (keyUp && keys.erase(key)) || (buttons && action.kind == ActionKind::MouseButtons);
        if (!release) {
            ++i;
            continue;
        }
        if (action.kind == ActionKind::MouseButtons) buttons = false;
        // Converted to absolute time from the current origin, so the release keeps its old moment;
        // a moment already past is performed at the next PerformDueScript.
        action.timeNs += script.originNs;
        player.underway.push_back(action);
        // i is not advanced because erase moves the next action into slot i.
        script.actions.erase(script.actions.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

bool StartScriptPlayer(const std::string& scriptTemplate, const std::string& programName, ScriptOutputs outputs) {
    // All player state is global, so a start clears everything left by a previous run.
    player = ScriptPlayer{};
    player.programName = programName;
    player.scriptTemplate = scriptTemplate;
    player.scriptPerProgram = scriptTemplate.find("%p") != std::string::npos;
    player.outputs = outputs;
    // The first script exists even without a file, so scripts.back() is always valid afterwards.
    player.scripts.emplace_back();
    return LoadScript(ScriptPathFor(scriptTemplate, programName), player.scripts.back().actions);
}

uint64_t ScriptNextDueNs() {
    uint64_t due = kNever;
    for (const ScriptAction& action : player.underway) due = std::min(due, action.timeNs);
    if (!player.scripts.empty()) {
        const ScriptRun& script = player.scripts.back();
        if (script.next < script.actions.size())
            due = std::min(due, script.originNs + script.actions[script.next].timeNs);
    }
    return due;
}

void PerformDueScript(uint64_t nowNs) {
    while (PerformNextDue(nowNs)) {}
}

bool ScriptProgramStarted(const std::string& name, int depth) {
    // Depth 1 is the first program, whose script was loaded at start; without %p one script plays
    // throughout.
    if (depth == 1 || !player.scriptPerProgram) return true;
    ScriptRun& parent = player.scripts.back();
    HandOverInputUnderway(parent);
    parent.pausedAtNs = MachineNowNs();
    ScriptRun child;
    // The child's times count from its own start.
    child.originNs = MachineNowNs();
    bool loaded = LoadScript(ScriptPathFor(player.scriptTemplate, name), child.actions);
    // Pushed even when loading fails, so the pop in ScriptProgramEnded still matches.
    player.scripts.push_back(std::move(child));
    return loaded;
}

void ScriptProgramEnded(int depth) {
    if (depth == 1 || !player.scriptPerProgram) return;
    // The ending child's held input is released too before its script is dropped.
    HandOverInputUnderway(player.scripts.back());
    player.scripts.pop_back();
    ScriptRun& parent = player.scripts.back();
    parent.originNs += MachineNowNs() - parent.pausedAtNs;
}
