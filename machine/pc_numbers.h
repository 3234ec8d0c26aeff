#pragma once
// The numbers every part of the PC agrees on: the keys' scan codes (set 1,
// as the keyboard controller latches them and as the BIOS puts them beside
// a character), the interrupt vectors, and the function numbers of the
// video BIOS, the keyboard BIOS and the mouse driver. Programs, the
// machine and the hosts all take them from here.

#include <cstdint>

// Make codes; a key's break code is its make code with kBreakBit set.
enum ScanCode : uint8_t {
    kScanEscape = 0x01,
    kScan1 = 0x02,
    kScan2 = 0x03,
    kScan3 = 0x04,
    kScan4 = 0x05,
    kScan5 = 0x06,
    kScan6 = 0x07,
    kScan7 = 0x08,
    kScan8 = 0x09,
    kScan9 = 0x0A,
    kScan0 = 0x0B,
    kScanMinus = 0x0C,
    kScanEquals = 0x0D,
    kScanBackspace = 0x0E,
    kScanTab = 0x0F,
    kScanQ = 0x10,
    kScanW = 0x11,
    kScanE = 0x12,
    kScanR = 0x13,
    kScanT = 0x14,
    kScanY = 0x15,
    kScanU = 0x16,
    kScanI = 0x17,
    kScanO = 0x18,
    kScanP = 0x19,
    kScanLeftBracket = 0x1A,
    kScanRightBracket = 0x1B,
    kScanEnter = 0x1C,
    kScanCtrl = 0x1D,
    kScanA = 0x1E,
    kScanS = 0x1F,
    kScanD = 0x20,
    kScanF = 0x21,
    kScanG = 0x22,
    kScanH = 0x23,
    kScanJ = 0x24,
    kScanK = 0x25,
    kScanL = 0x26,
    kScanSemicolon = 0x27,
    kScanApostrophe = 0x28,
    kScanGrave = 0x29,
    kScanLeftShift = 0x2A,
    kScanBackslash = 0x2B,
    kScanZ = 0x2C,
    kScanX = 0x2D,
    kScanC = 0x2E,
    kScanV = 0x2F,
    kScanB = 0x30,
    kScanN = 0x31,
    kScanM = 0x32,
    kScanComma = 0x33,
    kScanPeriod = 0x34,
    kScanSlash = 0x35,
    kScanRightShift = 0x36,
    kScanKeypadStar = 0x37,
    kScanAlt = 0x38,
    kScanSpace = 0x39,
    kScanCapsLock = 0x3A,
    kScanF1 = 0x3B,
    kScanF2 = 0x3C,
    kScanF3 = 0x3D,
    kScanF4 = 0x3E,
    kScanF5 = 0x3F,
    kScanF6 = 0x40,
    kScanF7 = 0x41,
    kScanF8 = 0x42,
    kScanF9 = 0x43,
    kScanF10 = 0x44,
    kScanNumLock = 0x45,
    kScanScrollLock = 0x46,  // Break with Ctrl
    kScanHome = 0x47,        // the cursor and editing keys share the keypad's codes
    kScanUp = 0x48,
    kScanPageUp = 0x49,
    kScanKeypadMinus = 0x4A,
    kScanLeft = 0x4B,
    kScanKeypad5 = 0x4C,
    kScanRight = 0x4D,
    kScanKeypadPlus = 0x4E,
    kScanEnd = 0x4F,
    kScanDown = 0x50,
    kScanPageDown = 0x51,
    kScanInsert = 0x52,
    kScanDelete = 0x53,
    kScanExtraBackslash = 0x56,  // the 102nd key, left of Z
    kScanF11 = 0x57,
    kScanF12 = 0x58,
};
constexpr uint8_t kBreakBit = 0x80;
// Sent before the codes of the enhanced keyboard's second set of keys.
constexpr uint8_t kExtendedPrefix = 0xE0;

// Interrupt vectors.
constexpr uint8_t kTimerInterrupt = 0x08;     // IRQ 0
constexpr uint8_t kKeyboardInterrupt = 0x09;  // IRQ 1
constexpr uint8_t kVideoService = 0x10;
constexpr uint8_t kKeyboardService = 0x16;
constexpr uint8_t kCtrlBreakInterrupt = 0x1B;
constexpr uint8_t kUserTimerInterrupt = 0x1C;
constexpr uint8_t kMouseService = 0x33;

// Video BIOS functions (AH of interrupt 10h).
enum VideoFunction : uint8_t {
    kVideoSetMode = 0x00,
    kVideoSetCursorShape = 0x01,
    kVideoSetCursorPosition = 0x02,
    kVideoGetCursorPosition = 0x03,
    kVideoSelectPage = 0x05,
    kVideoScrollUp = 0x06,
    kVideoScrollDown = 0x07,
    kVideoReadCharacter = 0x08,
    kVideoWriteCharacterAttribute = 0x09,
    kVideoWriteCharacter = 0x0A,
    kVideoWritePixel = 0x0C,
    kVideoReadPixel = 0x0D,
    kVideoTeletype = 0x0E,
    kVideoGetMode = 0x0F,
    kVideoPalette = 0x10,       // subfunction in AL
    kVideoCharacterSet = 0x11,  // subfunction in AL
    kVideoAlternate = 0x12,     // subfunction in BL
    kVideoDisplayCombination = 0x1A,
};

// Keyboard BIOS functions (AH of interrupt 16h).
enum KeyboardFunction : uint8_t {
    kKeyboardRead = 0x00,
    kKeyboardTest = 0x01,
    kKeyboardShiftState = 0x02,
    kKeyboardReadEnhanced = 0x10,
    kKeyboardTestEnhanced = 0x11,
};

// Mouse driver functions (AX of interrupt 33h).
enum MouseFunction : uint16_t {
    kMouseReset = 0,
    kMouseShow = 1,
    kMouseHide = 2,
    kMouseRead = 3,  // position and buttons
    kMouseSetPosition = 4,
    kMouseHorizontalLimits = 7,
    kMouseVerticalLimits = 8,
};
// Function 0's answer in AX when a driver is there.
constexpr uint16_t kMouseDriverPresent = 0xFFFF;

// AX for a service whose function goes in AH and its subfunction in AL.
constexpr uint16_t ServiceAx(uint8_t function, uint8_t subfunction = 0) {
    return static_cast<uint16_t>(function << 8 | subfunction);
}
