#include "host/headless/keys.h"

#include <cctype>
#include <string>

#include "machine/bios/keyboard_layout.h"
#include "machine/keyboard/keyboard.h"

namespace {

struct NamedKey {
    const char* name;
    uint8_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", 0x1C},
    {"Escape", 0x01},
    {"Up", 0x48},
    {"Down", 0x50},
    {"Left", 0x4B},
    {"Right", 0x4D},
    {"PageUp", 0x49},
    {"PageDown", 0x51},
    {"Home", 0x47},
    {"End", 0x4F},
    {"Insert", 0x52},
    {"Delete", 0x53},
    {"Tab", 0x0F},
    {"Backspace", 0x0E},
    {"Space", 0x39},
    {"F1", 0x3B},
    {"F2", 0x3C},
    {"F3", 0x3D},
    {"F4", 0x3E},
    {"F5", 0x3F},
    {"F6", 0x40},
    {"F7", 0x41},
    {"F8", 0x42},
    {"F9", 0x43},
    {"F10", 0x44},
    {"F11", 0x57},
    {"F12", 0x58},
    {"ScrollLock", 0x46},
    {"Break", 0x46},
    {"LeftShift", kLeftShiftCode},
    {"RightShift", kRightShiftCode},
    {"LeftCtrl", kCtrlCode},
    {"LeftAlt", kAltCode},
};

// The key of the US layout that gives this ASCII character, and whether
// Shift is needed.
bool FindLayoutKey(uint8_t character, uint8_t& code, bool& shift) {
    for (uint8_t c = 1; c < 0x3A; ++c) {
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
    if (!std::isalnum(character)) return false;
    bool shift = false;
    if (!FindLayoutKey(character, stroke.code, shift)) return false;
    if (shift) stroke.modifiers.push_back(kLeftShiftCode);
    return true;
}

}  // namespace

bool ParseKeyName(std::string_view name, KeyStroke& stroke) {
    stroke = KeyStroke{};
    for (;;) {
        size_t plus = name.find('+');
        if (plus == std::string_view::npos || plus + 1 >= name.size()) break;
        std::string_view modifier = name.substr(0, plus);
        if (modifier == "Ctrl")
            stroke.modifiers.push_back(kCtrlCode);
        else if (modifier == "Shift")
            stroke.modifiers.push_back(kLeftShiftCode);
        else if (modifier == "Alt")
            stroke.modifiers.push_back(kAltCode);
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
    stroke.modifiers.insert(stroke.modifiers.end(), key.modifiers.begin(), key.modifiers.end());
    return true;
}

bool KeyForCharacter(uint8_t character, KeyStroke& stroke) {
    stroke = KeyStroke{};
    stroke.character = character;
    bool shift = false;
    if (character < 0x80 && FindLayoutKey(character, stroke.code, shift)) {
        if (shift) stroke.modifiers.push_back(kLeftShiftCode);
        return true;
    }
    // The German keys where a US keyboard has ; ' [ and -.
    switch (character) {
        case 0x94: stroke.code = 0x27; return true;  // ö
        case 0x84: stroke.code = 0x28; return true;  // ä
        case 0x81: stroke.code = 0x1A; return true;  // ü
        case 0xE1: stroke.code = 0x0C; return true;  // ß
        case 0x99: stroke.code = 0x27; break;        // Ö
        case 0x8E: stroke.code = 0x28; break;        // Ä
        case 0x9A: stroke.code = 0x1A; break;        // Ü
        default:
            // Anything else arrives like a character typed with Alt and the
            // number pad: on the space bar's code, carrying the character.
            stroke.code = 0x39;
            return true;
    }
    stroke.modifiers.push_back(kLeftShiftCode);
    return true;
}
