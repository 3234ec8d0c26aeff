#pragma once
// The BIOS data area at segment 0040h: the fields these programs and the
// BIOS itself use, by offset.

#include <cstdint>

constexpr uint16_t kBiosDataSegment = 0x0040;

constexpr uint16_t kBdaShiftFlags = 0x17;      // bit 0/1 shift, 2 ctrl, 3 alt
constexpr uint16_t kBdaKeyboardHead = 0x1A;    // word: offset of the next key to read
constexpr uint16_t kBdaKeyboardTail = 0x1C;    // word: offset where the next key goes
constexpr uint16_t kBdaKeyboardBuffer = 0x1E;  // 16 words of (character, scan code)
constexpr uint16_t kBdaKeyboardBufferEnd = 0x3E;
constexpr uint16_t kBdaVideoMode = 0x49;        // byte: current BIOS video mode
constexpr uint16_t kBdaScreenColumns = 0x4A;    // word
constexpr uint16_t kBdaPageSize = 0x4C;         // word: bytes of one display page
constexpr uint16_t kBdaPageStart = 0x4E;        // word: display start of the active page
constexpr uint16_t kBdaCursorPositions = 0x50;  // 8 words: column in the low byte, row in the high
constexpr uint16_t kBdaCursorShape = 0x60;      // word: end line in the low byte, start in the high
constexpr uint16_t kBdaActivePage = 0x62;       // byte
constexpr uint16_t kBdaCrtcPort = 0x63;         // word: 3D4h on colour adapters, 3B4h on mono
constexpr uint16_t kBdaModeControl = 0x65;      // byte: copy of the mode control register
constexpr uint16_t kBdaPaletteCopy = 0x66;      // byte: copy of the CGA colour select register
constexpr uint16_t kBdaTimerTicks = 0x6C;       // dword: ticks since midnight
constexpr uint16_t kBdaTimerOverflow = 0x70;    // byte: midnight passed
constexpr uint16_t kBdaScreenRows = 0x84;       // byte: rows on screen minus one
constexpr uint16_t kBdaCharHeight = 0x85;       // word: scan lines per character
constexpr uint16_t kBdaVideoControl = 0x87;     // byte: EGA/VGA control bits
constexpr uint16_t kBdaVideoSwitches = 0x88;    // byte
constexpr uint16_t kBdaVgaFlags = 0x89;         // byte

constexpr uint32_t kTicksPerDay = 0x1800B0;
