#pragma once
// The headless host's input script: one command a line, '#' starts a
// comment, times in milliseconds of machine time. Parsing turns it into
// actions at absolute machine times.

#include <cstdint>
#include <string>
#include <vector>

enum class ActionKind {
    KeyDown,       // code, character
    KeyUp,         // code
    RawCode,       // code, character: a make code alone
    MouseMove,     // x, y
    MouseButtons,  // buttons held from now on
    Shot,          // path
    Text,          // path
    Attrs,         // path
    Close,
};

struct ScriptAction {
    uint64_t timeNs = 0;
    ActionKind kind = ActionKind::Close;
    int code = 0;
    int character = -1;
    int x = 0, y = 0;
    std::string path;
    int line = 0;
};

struct ScriptParse {
    bool ok = true;
    std::string error;                  // "line N: ..." when not ok
    std::vector<ScriptAction> actions;  // in time order
};

ScriptParse ParseScript(const std::string& text);

constexpr uint64_t kKeyHoldNs = 30'000'000;
constexpr uint64_t kKeyGapNs = 30'000'000;
constexpr uint64_t kClickHoldNs = 50'000'000;
