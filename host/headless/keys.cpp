/*
 * Converts the headless script's key names and code page 437 characters into KeyStrokes: the make
 * code of one key plus the modifier make codes held around it. Named keys come from a fixed table.
 * Single letters and digits are found by searching the US layout. Characters that layout lacks
 * fall back to German key positions, or to the space bar carrying the character.
 */
#include "host/headless/keys.h"

#include <cctype>
#include <string>

#include "machine/bios/keyboard_layout.h"
#include "machine/keyboard/keyboard.h"
#include "machine/pc_numbers.h"

namespace {

struct NamedKey {
    const char* name;
    uint8_t code;
};

// Names are checked before the single-character search, so "Space" or "F1" never reaches the
// layout. Names are case-sensitive.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", kScanEnter},
    {"Escape", kScanEscape},
    {"Up", kScanUp},
    {"Down", kScanDown},
    {"Left", kScanLeft},
    {"Right", kScanRight},
    {"PageUp", kScanPageUp},
    {"PageDown", kScanPageDown},
    {"Home", kScanHome},
    {"End", kScanEnd},
    {"Insert", kScanInsert},
    {"Delete", kScanDelete},
    {"Tab", kScanTab},
    {"Backspace", kScanBackspace},
    {"Space", kScanSpace},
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
    {"F11", kScanF11},
    {"F12", kScanF12},
    {"ScrollLock", kScanScrollLock},
    {"Break", kScanScrollLock},
    {"LeftShift", kScanLeftShift},
    {"RightShift", kScanRightShift},
    {"LeftCtrl", kScanCtrl},
    {"LeftAlt", kScanAlt},
};

// The key of the US layout that gives this ASCII character, and whether
// Shift is needed.
bool FindLayoutKey(uint8_t character, uint8_t& code, bool& shift) {
    // Scans make codes from Escape up to, but not including, Caps Lock. The first key giving the
    // character wins, with its unshifted character checked before its shifted one.
    for (uint8_t c = kScanEscape; c < kScanCapsLock; ++c) {
        KeyCharacters chars = LayoutCharacters(c);
        if (chars.normal == character) {
            code = c;
            shift = false;
            return true;
        }
        if (chars.shifted == character) {
            code = c;
            shift = true;
            return true;
        }
    }
    return false;
}

bool ParseSingleKey(std::string_view name, KeyStroke& stroke) {
    for (const NamedKey& key : kNamedKeys) {
        if (name == key.name) {
            stroke.code = key.code;
            return true;
        }
    }
    if (name.size() != 1) return false;
    uint8_t character = static_cast<uint8_t>(name[0]);
    // Only letters and digits can be named as a single character; punctuation such as ";" is
    // rejected here.
    if (!std::isalnum(character)) return false;
    bool shift = false;
    if (!FindLayoutKey(character, stroke.code, shift)) return false;
    // A character found as a shifted one brings Left Shift, so "H" becomes Left Shift held around
    // the h key.
    if (shift) stroke.modifiers.push_back(kScanLeftShift);
    return true;
}

}  // namespace

bool ParseKeyName(std::string_view name, KeyStroke& stroke) {
    stroke = KeyStroke{};
    for (;;) {
        size_t plus = name.find('+');
        // The loop stops when no '+' is left or the '+' is the last character. So "Ctrl+" is
        // passed whole as a key name and fails the lookup.
        if (plus == std::string_view::npos || plus + 1 >= name.size()) break;
        std::string_view modifier = name.substr(0, plus);
        if (modifier == "Ctrl")
            stroke.modifiers.push_back(kScanCtrl);
        else if (modifier == "Shift")
            stroke.modifiers.push_back(kScanLeftShift);
        else if (modifier == "Alt")
            stroke.modifiers.push_back(kScanAlt);
        else
            return false;
        name.remove_prefix(plus + 1);
    }
    KeyStroke key;
    if (!ParseSingleKey(name, key)) return false;
    // "Ctrl+M" names the letter key; the modifiers decide what it gives.
    if (!stroke.modifiers.empty() && name.size() == 1 && std::isupper(static_cast<unsigned char>(name[0])))
        key.modifiers.clear();
    stroke.code = key.code;
    // Prefix modifiers come first, then any Shift the key itself needs, in the order they will be
    // pressed.
    stroke.modifiers.insert(stroke.modifiers.end(), key.modifiers.begin(), key.modifiers.end());
    return true;
}

bool KeyForCharacter(uint8_t character, KeyStroke& stroke) {
    stroke = KeyStroke{};
    // The character is carried along with every stroke, even when a layout key is found.
    stroke.character = character;
    bool shift = false;
    // Only bytes below 80h are looked up on the US layout; all others go to the switch.
    if (character < 0x80 && FindLayoutKey(character, stroke.code, shift)) {
        if (shift) stroke.modifiers.push_back(kScanLeftShift);
        return true;
    }
    // The German keys where a US keyboard has ; ' [ and -.
    switch (character) {
        case 0x94: stroke.code = kScanSemicolon; return true;    // ö
        case 0x84: stroke.code = kScanApostrophe; return true;   // ä
        case 0x81: stroke.code = kScanLeftBracket; return true;  // ü
        case 0xE1: stroke.code = kScanMinus; return true;        // ß
        // The upper-case umlauts use the same keys as their lower-case forms and break out to add
        // Left Shift below.
        case 0x99: stroke.code = kScanSemicolon; break;          // Ö
        case 0x8E: stroke.code = kScanApostrophe; break;         // Ä
        case 0x9A: stroke.code = kScanLeftBracket; break;        // Ü
        default:
            // Anything else arrives like a character typed with Alt and the
            // number pad: on the space bar's code, carrying the character.
            stroke.code = kScanSpace;
            return true;
    }
    stroke.modifiers.push_back(kScanLeftShift);
    return true;
}
