/*
 * Maps a browser key event to what the machine's keyboard takes. A key's position name becomes a
 * PC make code through a linear search of a fixed table. The typed key value becomes a code page
 * 437 character. The two results are independent: a caller passes both to the keyboard together,
 * the make code for which key went down and the character for what it typed.
 */
#include "host/web/page_keys.h"

#include "common/cp437.h"
#include "machine/keyboard/keyboard.h"
#include "machine/pc_numbers.h"

namespace {

// One table entry: a position name as the browser reports it, and the make code sent for it.
struct KeyCode {
    std::string_view code;
    uint8_t makeCode;
};

// Names are unique, but make codes repeat (Numpad7 and Home both give kScanHome), so a make code
// cannot be traced back to a single name.
constexpr KeyCode kKeys[] = {
    {"Escape", kScanEscape},
    {"Digit1", kScan1},
    {"Digit2", kScan2},
    {"Digit3", kScan3},
    {"Digit4", kScan4},
    {"Digit5", kScan5},
    {"Digit6", kScan6},
    {"Digit7", kScan7},
    {"Digit8", kScan8},
    {"Digit9", kScan9},
    {"Digit0", kScan0},
    {"Minus", kScanMinus},
    {"Equal", kScanEquals},
    {"Backspace", kScanBackspace},
    {"Tab", kScanTab},
    {"KeyQ", kScanQ},
    {"KeyW", kScanW},
    {"KeyE", kScanE},
    {"KeyR", kScanR},
    {"KeyT", kScanT},
    {"KeyY", kScanY},
    {"KeyU", kScanU},
    {"KeyI", kScanI},
    {"KeyO", kScanO},
    {"KeyP", kScanP},
    {"BracketLeft", kScanLeftBracket},
    {"BracketRight", kScanRightBracket},
    {"Enter", kScanEnter},
    {"ControlLeft", kScanCtrl},
    {"KeyA", kScanA},
    {"KeyS", kScanS},
    {"KeyD", kScanD},
    {"KeyF", kScanF},
    {"KeyG", kScanG},
    {"KeyH", kScanH},
    {"KeyJ", kScanJ},
    {"KeyK", kScanK},
    {"KeyL", kScanL},
    {"Semicolon", kScanSemicolon},
    {"Quote", kScanApostrophe},
    {"Backquote", kScanGrave},
    {"ShiftLeft", kScanLeftShift},
    {"Backslash", kScanBackslash},
    {"KeyZ", kScanZ},
    {"KeyX", kScanX},
    {"KeyC", kScanC},
    {"KeyV", kScanV},
    {"KeyB", kScanB},
    {"KeyN", kScanN},
    {"KeyM", kScanM},
    {"Comma", kScanComma},
    {"Period", kScanPeriod},
    {"Slash", kScanSlash},
    {"ShiftRight", kScanRightShift},
    {"NumpadMultiply", kScanKeypadStar},
    {"AltLeft", kScanAlt},
    {"Space", kScanSpace},
    {"CapsLock", kScanCapsLock},
    {"F1", kScanF1},
    {"F2", kScanF2},
    {"F3", kScanF3},
    {"F4", kScanF4},
    {"F5", kScanF5},
    {"F6", kScanF6},
    {"F7", kScanF7},
    {"F8", kScanF8},
    {"F9", kScanF9},
    {"F10", kScanF10},
    {"NumLock", kScanNumLock},
    {"ScrollLock", kScanScrollLock},
    {"Numpad7", kScanHome},
    {"Numpad8", kScanUp},
    {"Numpad9", kScanPageUp},
    {"NumpadSubtract", kScanKeypadMinus},
    {"Numpad4", kScanLeft},
    {"Numpad5", kScanKeypad5},
    {"Numpad6", kScanRight},
    {"NumpadAdd", kScanKeypadPlus},
    {"Numpad1", kScanEnd},
    {"Numpad2", kScanDown},
    {"Numpad3", kScanPageDown},
    {"Numpad0", kScanInsert},
    {"NumpadDecimal", kScanDelete},
    {"IntlBackslash", kScanExtraBackslash},
    {"F11", kScanF11},
    {"F12", kScanF12},
    // The enhanced keyboard's second set of keys send their twins' codes:
    // the machine has no E0 prefix. Right Alt is left out, because layouts
    // such as the German one use it as AltGr, whose characters come as key.
    {"NumpadEnter", kScanEnter},
    {"ControlRight", kScanCtrl},
    {"NumpadDivide", kScanSlash},
    {"Home", kScanHome},
    {"ArrowUp", kScanUp},
    {"PageUp", kScanPageUp},
    {"ArrowLeft", kScanLeft},
    {"ArrowRight", kScanRight},
    {"End", kScanEnd},
    {"ArrowDown", kScanDown},
    {"PageDown", kScanPageDown},
    {"Insert", kScanInsert},
    {"Delete", kScanDelete},
};

}  // namespace

// First match wins; an unknown or empty name falls through to 0, which callers treat as a key to
// ignore.
uint8_t PageMakeCode(std::string_view code) {
    for (const KeyCode& key : kKeys)
        if (key.code == code) return key.makeCode;
    return 0;
}

int PageCharacter(std::string_view key, int modifiers) {
    // With its own AltGr bit, the layout's character passes even when the Ctrl or Alt bits are
    // also set.
    bool altGraph = (modifiers & kPageAltGraph) != 0;
    // Some systems report AltGr as Ctrl+Alt; the character it typed wins.
    if (!altGraph && (modifiers & (kPageCtrl | kPageAlt))) return kNoCharacter;
    // A dead key returns 0, so the key press still goes in but types nothing.
    if (key == "Dead") return 0;
    size_t pos = 0;
    long character = NextUtf8(key, pos);
    // Exactly one UTF-8 character must fill the value: "a" decodes with pos 1 equal to size 1,
    // while "Enter" decodes 'E' and leaves pos at 1 of 5, so it counts as named.
    if (character < 0 || pos != key.size()) return kNoCharacter;  // a named key: "Enter", "ArrowUp"
    // Control characters and DEL are left to the BIOS table.
    if (character < 0x20 || character == 0x7F) return kNoCharacter;
    int code = Cp437FromUnicode(static_cast<char32_t>(character));
    // A character code page 437 lacks comes back negative and becomes 0.
    return code < 0 ? 0 : code;
}
