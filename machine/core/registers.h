/*
 * Holds the word registers and flags that an interrupt service reads and writes. The byte halves
 * are views on the words: the getters shift or mask, and the setters replace one byte and keep the
 * other.
 */
#pragma once
// The register block passed to an interrupt service, as a program would
// fill it before an INT instruction.

#include <cstdint>

struct Registers {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t si = 0, di = 0, bp = 0;
    uint16_t ds = 0, es = 0;
    uint16_t flags = 0;  // bit 0: carry, bit 6: zero

    uint8_t ah() const { return ax >> 8; }
    uint8_t al() const { return ax & 0xFF; }
    uint8_t bh() const { return bx >> 8; }
    uint8_t bl() const { return bx & 0xFF; }
    uint8_t ch() const { return cx >> 8; }
    uint8_t cl() const { return cx & 0xFF; }
    uint8_t dh() const { return dx >> 8; }
    uint8_t dl() const { return dx & 0xFF; }
    // With ax = 1234h, setAh(56h) gives 5634h and setAl(56h) gives 1256h.
    void setAh(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
    void setAl(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
    void setBh(uint8_t v) { bx = static_cast<uint16_t>((bx & 0x00FF) | (v << 8)); }
    void setBl(uint8_t v) { bx = static_cast<uint16_t>((bx & 0xFF00) | v); }
    void setCh(uint8_t v) { cx = static_cast<uint16_t>((cx & 0x00FF) | (v << 8)); }
    void setCl(uint8_t v) { cx = static_cast<uint16_t>((cx & 0xFF00) | v); }
    void setDh(uint8_t v) { dx = static_cast<uint16_t>((dx & 0x00FF) | (v << 8)); }
    void setDl(uint8_t v) { dx = static_cast<uint16_t>((dx & 0xFF00) | v); }
};

// Masks for the flags field, matching the bits noted on it; services test them with & and set or
// clear them with | and & ~.
constexpr uint16_t kZeroFlag = 0x0040;
constexpr uint16_t kCarryFlag = 0x0001;
