/*
 * Parses a headless input script into a list of timed ScriptActions. Each line is one command. A
 * running machine time in the Parser advances with wait and with the hold and gap of every key
 * stroke or click. Every action is stamped with the time and line number current when it is added.
 * The mouse button mask is kept across lines, so press and release change only their own bit.
 * Parsing stops at the first bad line, whose number goes into the error text.
 */
#include "host/headless/script.h"

#include <cctype>
#include <sstream>

#include "common/cp437.h"
#include "host/headless/keys.h"

namespace {

constexpr uint64_t kMs = 1'000'000;

ScriptAction Make(ActionKind kind, int code = 0, int character = -1) {
    ScriptAction action;
    action.kind = kind;
    action.code = code;
    action.character = character;
    return action;
}

struct Parser {
    ScriptParse result;
    // Machine time in nanoseconds for the next action; it only ever grows.
    uint64_t now = 0;
    // The current line number, counted from 1.
    int line = 0;
    // Mouse button mask: left is 1, right is 2, middle is 4.
    uint16_t buttons = 0;
    // Records the error and returns false, so callers can return its result directly.
    bool Fail(const std::string& what) {
        result.ok = false;
        result.error = "line " + std::to_string(line) + ": " + what;
        return false;
    }
    void Add(ScriptAction action) {
        action.timeNs = now;
        action.line = line;
        result.actions.push_back(std::move(action));
    }
    // Presses the modifiers in order, then the key, holds for kKeyHoldNs, and releases the key and
    // then the modifiers in reverse. It then waits kKeyGapNs. For "Ctrl+M", Ctrl and M go down at
    // time t, M and Ctrl come up at t plus the hold, and only M's press carries the character.
    void Stroke(const KeyStroke& stroke) {
        for (uint8_t m : stroke.modifiers) Add(Make(ActionKind::KeyDown, m));
        Add(Make(ActionKind::KeyDown, stroke.code, stroke.character));
        now += kKeyHoldNs;
        Add(Make(ActionKind::KeyUp, stroke.code));
        for (auto m = stroke.modifiers.rbegin(); m != stroke.modifiers.rend(); ++m) Add(Make(ActionKind::KeyUp, *m));
        now += kKeyGapNs;
    }
};

bool ParseCount(const std::string& word, long limit, long& value) {
    // Digits only, so no sign. Nine digits at most keeps std::stol below 1,000,000,000, inside
    // even a 32-bit long.
    if (word.empty() || word.size() > 9) return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = std::stol(word);
    return value <= limit;
}

bool ParseSigned(const std::string& word, long& value) {
    // A leading '-' is stripped before the check and applied after, giving -32767 to 32767. A lone
    // "-" fails because its digits are empty.
    std::string digits = word[0] == '-' ? word.substr(1) : word;
    if (!ParseCount(digits, 32767, value)) return false;
    if (word[0] == '-') value = -value;
    return true;
}

bool ParseHex(const std::string& word, int& value) {
    // One or two hex digits, so 00 to FF.
    if (word.empty() || word.size() > 2) return false;
    for (char c : word)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    value = std::stoi(word, nullptr, 16);
    return true;
}

int ButtonBit(const std::string& name) {
    if (name == "left") return 1;
    if (name == "right") return 2;
    if (name == "middle") return 4;
    return 0;
}

// The rest of the line after the command, for type "TEXT" and paths.
std::string Rest(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    // Drops leading spaces and tabs, and trailing spaces, tabs and a carriage return. A rest made
    // only of blanks gives an empty string.
    size_t first = rest.find_first_not_of(" \t");
    size_t last = rest.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : rest.substr(first, last - first + 1);
}

bool ParseType(Parser& p, const std::string& argument) {
    // Only the first and last characters must be quotes, so inner quotes are typed: type "a"b"
    // types a"b.
    if (argument.size() < 2 || argument.front() != '"' || argument.back() != '"')
        return p.Fail("type needs its text in double quotes");
    std::string_view text(argument.data() + 1, argument.size() - 2);
    for (size_t pos = 0; pos < text.size();) {
        long c = NextUtf8(text, pos);
        if (c < 0) return p.Fail("type: the text is not UTF-8");
        // A tab is kept as itself instead of going through the code page 437 lookup.
        int code = c == '\t' ? '\t' : Cp437FromUnicode(static_cast<char32_t>(c));
        KeyStroke stroke;
        // Stops at the first character with no code page 437 byte; the code point in the error
        // text is decimal.
        if (code < 0 || !KeyForCharacter(static_cast<uint8_t>(code), stroke))
            return p.Fail("type: no code page 437 character for U+" + std::to_string(c));
        p.Stroke(stroke);
    }
    return true;
}

bool ParseMouseButton(Parser& p, const std::string& command, const std::string& name) {
    int bit = ButtonBit(name);
    if (!bit) return p.Fail(command + " takes left, right or middle");
    // press and click set the bit, and release clears it. Each action carries the whole mask, so
    // holding left and then pressing right sends 3.
    if (command == "press" || command == "click") p.buttons |= bit;
    if (command == "release") p.buttons &= static_cast<uint16_t>(~bit);
    p.Add(Make(ActionKind::MouseButtons, p.buttons));
    if (command == "click") {
        // A click releases after kClickHoldNs, and no gap is added after the release.
        p.now += kClickHoldNs;
        p.buttons &= static_cast<uint16_t>(~bit);
        p.Add(Make(ActionKind::MouseButtons, p.buttons));
    }
    return true;
}

// A '#' starts a comment, except inside the quotes of type.
std::string WithoutComment(const std::string& raw) {
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Each '"' flips the quoted state, so a '#' after an even number of quotes starts a
        // comment.
        if (raw[i] == '"') quoted = !quoted;
        if (raw[i] == '#' && !quoted) return raw.substr(0, i);
    }
    return raw;
}

bool ParseLine(Parser& p, const std::string& raw) {
    std::string text = WithoutComment(raw);
    std::istringstream words(text);
    std::string command;
    // Blank and comment-only lines add nothing, but they still count for line numbers.
    if (!(words >> command)) return true;
    if (command == "wait") {
        std::string word;
        long ms = 0;
        // The limit of 100,000,000 ms is 1e14 ns, well inside uint64_t.
        if (!(words >> word) || !ParseCount(word, 100'000'000, ms)) return p.Fail("wait takes milliseconds");
        p.now += static_cast<uint64_t>(ms) * kMs;
    } else if (command == "key") {
        std::string name;
        int count = 0;
        while (words >> name) {
            KeyStroke stroke;
            if (!ParseKeyName(name, stroke)) return p.Fail("unknown key '" + name + "'");
            p.Stroke(stroke);
            ++count;
        }
        if (!count) return p.Fail("key needs at least one key name");
    } else if (command == "down" || command == "up") {
        std::string name;
        KeyStroke stroke;
        // Names that carry modifiers are refused, including upper-case letters that bring Shift:
        // "down H" fails but "down h" passes.
        if (!(words >> name) || !ParseKeyName(name, stroke) || !stroke.modifiers.empty())
            return p.Fail(command + " takes one plain key name");
        p.Add(Make(command == "down" ? ActionKind::KeyDown : ActionKind::KeyUp, stroke.code));
    } else if (command == "scan") {
        std::string first, second;
        int code = 0, character = -1;
        if (!(words >> first) || !ParseHex(first, code)) return p.Fail("scan takes a hex make code");
        // The optional second byte is the character sent with the make code.
        if ((words >> second) && !ParseHex(second, character)) return p.Fail("scan: the character is one hex byte");
        p.Add(Make(ActionKind::RawCode, code, character));
        p.now += kKeyHoldNs;
        // The release code is the make code with bit 7 set; for example, 1Ch is released as 9Ch.
        p.Add(Make(ActionKind::RawCode, code | 0x80));
    } else if (command == "type") {
        // type uses the whole rest of the line, so it skips the extra-word check below.
        return ParseType(p, Rest(words));
    } else if (command == "mouse") {
        std::string xs, ys;
        long x = 0, y = 0;
        if (!(words >> xs >> ys) || !ParseSigned(xs, x) || !ParseSigned(ys, y)) return p.Fail("mouse takes X Y");
        ScriptAction move = Make(ActionKind::MouseMove);
        move.x = static_cast<int>(x);
        move.y = static_cast<int>(y);
        p.Add(move);
    } else if (command == "press" || command == "release" || command == "click") {
        std::string name;
        words >> name;
        // Only the first word after the command is read; an empty word fails in ParseMouseButton.
        return ParseMouseButton(p, command, name);
    } else if (command == "shot" || command == "text" || command == "attrs") {
        std::string path = Rest(words);
        // The file name is the whole rest of the line, spaces included.
        if (path.empty()) return p.Fail(command + " needs a file name");
        ActionKind kind = command == "shot"   ? ActionKind::Shot
                          : command == "text" ? ActionKind::Text
                                              : ActionKind::Attrs;
        ScriptAction dump = Make(kind);
        dump.path = path;
        p.Add(dump);
        return true;
    } else if (command == "close") {
        p.Add(Make(ActionKind::Close));
    } else {
        return p.Fail("unknown command '" + command + "'");
    }
    std::string extra;
    // Commands that read a fixed set of words reject anything left on the line.
    if (words >> extra) return p.Fail("unexpected '" + extra + "' after " + command);
    return true;
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
    Parser p;
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        ++p.line;
        // Actions from the lines before the bad one stay in the result, which has ok set to false.
        if (!ParseLine(p, raw)) return p.result;
    }
    return p.result;
}
