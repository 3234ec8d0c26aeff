// Writing pixels through the VGA's write mode 0: the set/reset register
// gives the colour, the bit mask picks the pixels of a byte, and the
// logical function decides between copy and exclusive-or; reading the byte
// first loads the latches that keep the other pixels.
#include "machine/machine.h"
#include "machine/runtime/program_state.h"
#include "platform/graph/graph_state.h"

namespace {
constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kGraphicsIndex = 0x3CE;
constexpr uint8_t kMapMask = 0x02;
constexpr uint8_t kSetReset = 0x00, kEnableSetReset = 0x01, kFunctionSelect = 0x03;
constexpr uint8_t kReadMapSelect = 0x04, kGraphicsMode = 0x05, kBitMask = 0x08;
constexpr uint8_t kFunctionCopy = 0x00, kFunctionXor = 0x18;

void Register(uint16_t indexPort, uint8_t index, uint8_t value) {
    PortOut(indexPort, index);
    PortOut(static_cast<uint16_t>(indexPort + 1), value);
}

uint16_t ByteOffset(int x, int y) { return static_cast<uint16_t>(y * (kScreenWidth / 8) + (x >> 3)); }

// The registers are written only when they change, as a driver keeps them.
struct AdapterSetting {
    int colour = -1;
    int function = -1;
    int bitMask = -1;
};
AdapterSetting setting;
[[maybe_unused]] const bool settingKept = RegisterProgramState(setting);

void SetIfChanged(int& current, uint8_t index, int value) {
    if (current == value) return;
    current = value;
    Register(kGraphicsIndex, index, static_cast<uint8_t>(value));
}

}  // namespace

// Drawing takes the set/reset path; between operations the adapter is left
// as the BIOS set it, so that programs writing video memory themselves (the
// picture loader) find plain copy writes.
void BeginDrawing() {
    Register(kSequencerIndex, kMapMask, 0x0F);
    Register(kGraphicsIndex, kGraphicsMode, 0x00);
    Register(kGraphicsIndex, kEnableSetReset, 0x0F);
    setting = AdapterSetting{};
}

void EndDrawing() {
    Register(kGraphicsIndex, kEnableSetReset, 0x00);
    Register(kGraphicsIndex, kFunctionSelect, kFunctionCopy);
    Register(kGraphicsIndex, kBitMask, 0xFF);
}

void PlaneWriteBits(int x, int y, uint8_t bits, int colour, bool exclusiveOr) {
    if (bits == 0) return;
    SetIfChanged(setting.colour, kSetReset, colour & 0x0F);
    SetIfChanged(setting.function, kFunctionSelect, exclusiveOr ? kFunctionXor : kFunctionCopy);
    SetIfChanged(setting.bitMask, kBitMask, bits);
    uint16_t offset = ByteOffset(x, y);
    // The latches keep the pixels the mask leaves out, and feed the
    // exclusive-or; a whole byte copied needs neither.
    if (exclusiveOr || bits != 0xFF) PeekByte(kGraphicsSegment, offset);
    PokeByte(kGraphicsSegment, offset, 0xFF);
}

int ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    int colour = 0;
    uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    for (int plane = 0; plane < 4; ++plane) {
        Register(kGraphicsIndex, kReadMapSelect, static_cast<uint8_t>(plane));
        if (PeekByte(kGraphicsSegment, ByteOffset(x, y)) & bit) colour |= 1 << plane;
    }
    return colour;
}
