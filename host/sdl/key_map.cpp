/*
 * Turns a host key's position into the make code the machine's keyboard gets. The pairs below are
 * folded at compile time into a table indexed by the SDL scan code, so a lookup is one bounds
 * check and one read; a scan code that no pair names reads 0.
 */
#include "host/sdl/key_map.h"

#include <array>

#include "machine/pc_numbers.h"

namespace {

// One host key and the make code it sends; several host keys may share one make code, as Return
// and the number pad's Enter do.
struct KeyCode {
    SDL_Scancode scancode;
    uint8_t makeCode;
};

// Each scan code appears once here; a later pair for the same scan code would overwrite an earlier
// one in BuildTable. The number-pad keys map to the same make codes as the grey keys, so KP_8 and
// the grey Up both give kScanUp.
constexpr KeyCode kKeys[] = {
    {SDL_SCANCODE_ESCAPE, kScanEscape},
    {SDL_SCANCODE_1, kScan1},
    {SDL_SCANCODE_2, kScan2},
    {SDL_SCANCODE_3, kScan3},
    {SDL_SCANCODE_4, kScan4},
    {SDL_SCANCODE_5, kScan5},
    {SDL_SCANCODE_6, kScan6},
    {SDL_SCANCODE_7, kScan7},
    {SDL_SCANCODE_8, kScan8},
    {SDL_SCANCODE_9, kScan9},
    {SDL_SCANCODE_0, kScan0},
    {SDL_SCANCODE_MINUS, kScanMinus},
    {SDL_SCANCODE_EQUALS, kScanEquals},
    {SDL_SCANCODE_BACKSPACE, kScanBackspace},
    {SDL_SCANCODE_TAB, kScanTab},
    {SDL_SCANCODE_Q, kScanQ},
    {SDL_SCANCODE_W, kScanW},
    {SDL_SCANCODE_E, kScanE},
    {SDL_SCANCODE_R, kScanR},
    {SDL_SCANCODE_T, kScanT},
    {SDL_SCANCODE_Y, kScanY},
    {SDL_SCANCODE_U, kScanU},
    {SDL_SCANCODE_I, kScanI},
    {SDL_SCANCODE_O, kScanO},
    {SDL_SCANCODE_P, kScanP},
    {SDL_SCANCODE_LEFTBRACKET, kScanLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, kScanRightBracket},
    {SDL_SCANCODE_RETURN, kScanEnter},
    {SDL_SCANCODE_LCTRL, kScanCtrl},
    {SDL_SCANCODE_A, kScanA},
    {SDL_SCANCODE_S, kScanS},
    {SDL_SCANCODE_D, kScanD},
    {SDL_SCANCODE_F, kScanF},
    {SDL_SCANCODE_G, kScanG},
    {SDL_SCANCODE_H, kScanH},
    {SDL_SCANCODE_J, kScanJ},
    {SDL_SCANCODE_K, kScanK},
    {SDL_SCANCODE_L, kScanL},
    {SDL_SCANCODE_SEMICOLON, kScanSemicolon},
    {SDL_SCANCODE_APOSTROPHE, kScanApostrophe},
    {SDL_SCANCODE_GRAVE, kScanGrave},
    {SDL_SCANCODE_LSHIFT, kScanLeftShift},
    {SDL_SCANCODE_BACKSLASH, kScanBackslash},
    {SDL_SCANCODE_NONUSHASH, kScanBackslash},
    {SDL_SCANCODE_Z, kScanZ},
    {SDL_SCANCODE_X, kScanX},
    {SDL_SCANCODE_C, kScanC},
    {SDL_SCANCODE_V, kScanV},
    {SDL_SCANCODE_B, kScanB},
    {SDL_SCANCODE_N, kScanN},
    {SDL_SCANCODE_M, kScanM},
    {SDL_SCANCODE_COMMA, kScanComma},
    {SDL_SCANCODE_PERIOD, kScanPeriod},
    {SDL_SCANCODE_SLASH, kScanSlash},
    {SDL_SCANCODE_RSHIFT, kScanRightShift},
    {SDL_SCANCODE_KP_MULTIPLY, kScanKeypadStar},
    {SDL_SCANCODE_LALT, kScanAlt},
    {SDL_SCANCODE_SPACE, kScanSpace},
    {SDL_SCANCODE_CAPSLOCK, kScanCapsLock},
    {SDL_SCANCODE_F1, kScanF1},
    {SDL_SCANCODE_F2, kScanF2},
    {SDL_SCANCODE_F3, kScanF3},
    {SDL_SCANCODE_F4, kScanF4},
    {SDL_SCANCODE_F5, kScanF5},
    {SDL_SCANCODE_F6, kScanF6},
    {SDL_SCANCODE_F7, kScanF7},
    {SDL_SCANCODE_F8, kScanF8},
    {SDL_SCANCODE_F9, kScanF9},
    {SDL_SCANCODE_F10, kScanF10},
    {SDL_SCANCODE_NUMLOCKCLEAR, kScanNumLock},
    {SDL_SCANCODE_SCROLLLOCK, kScanScrollLock},
    {SDL_SCANCODE_KP_7, kScanHome},
    {SDL_SCANCODE_KP_8, kScanUp},
    {SDL_SCANCODE_KP_9, kScanPageUp},
    {SDL_SCANCODE_KP_MINUS, kScanKeypadMinus},
    {SDL_SCANCODE_KP_4, kScanLeft},
    {SDL_SCANCODE_KP_5, kScanKeypad5},
    {SDL_SCANCODE_KP_6, kScanRight},
    {SDL_SCANCODE_KP_PLUS, kScanKeypadPlus},
    {SDL_SCANCODE_KP_1, kScanEnd},
    {SDL_SCANCODE_KP_2, kScanDown},
    {SDL_SCANCODE_KP_3, kScanPageDown},
    {SDL_SCANCODE_KP_0, kScanInsert},
    {SDL_SCANCODE_KP_PERIOD, kScanDelete},
    {SDL_SCANCODE_NONUSBACKSLASH, kScanExtraBackslash},
    {SDL_SCANCODE_F11, kScanF11},
    {SDL_SCANCODE_F12, kScanF12},
    // The enhanced keyboard's second set of keys.
    {SDL_SCANCODE_KP_ENTER, kScanEnter},
    {SDL_SCANCODE_RCTRL, kScanCtrl},
    {SDL_SCANCODE_KP_DIVIDE, kScanSlash},
    {SDL_SCANCODE_HOME, kScanHome},
    {SDL_SCANCODE_UP, kScanUp},
    {SDL_SCANCODE_PAGEUP, kScanPageUp},
    {SDL_SCANCODE_LEFT, kScanLeft},
    {SDL_SCANCODE_RIGHT, kScanRight},
    {SDL_SCANCODE_END, kScanEnd},
    {SDL_SCANCODE_DOWN, kScanDown},
    {SDL_SCANCODE_PAGEDOWN, kScanPageDown},
    {SDL_SCANCODE_INSERT, kScanInsert},
    {SDL_SCANCODE_DELETE, kScanDelete},
};

// Runs at compile time: the value-initialized table starts as all zeros, then each pair writes its
// make code at its scan code's index.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> BuildTable() {
    std::array<uint8_t, SDL_NUM_SCANCODES> table{};
    for (const KeyCode& key : kKeys) table[key.scancode] = key.makeCode;
    return table;
}

// Built when compiling, so nothing is set up at start and PcMakeCode depends on no order of calls.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kTable = BuildTable();

}  // namespace

uint8_t PcMakeCode(SDL_Scancode scancode) {
    // SDL_Scancode is an enum that can carry any int, so values outside the table are answered 0,
    // the same as keys the table leaves out, rather than read past its end.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return kTable[scancode];
}
