// The keyboard as programs see it: port 60h, the BIOS buffer at
// 0040:001E with its head and tail, and interrupt 16h.
#include "machine/keyboard/keyboard.h"

#include "machine/bios/bios_data.h"
#include "tests/machine/machine_fixture.h"

namespace {

// Nanoseconds in one millisecond. RunFor and MachineNowNs count in nanoseconds, so 30 * kMs is
// 30,000,000 ns.
constexpr uint64_t kMs = 1'000'000;

// Function AH=0 of interrupt 16h takes the oldest entry out of the buffer. The word has the scan
// code in its high byte and the character in its low byte, so 0x1E61 is scan code 1Eh with
// character 61h.
uint16_t ReadKeyWord() {
    Registers regs;
    regs.ax = 0x0000;
    Intr(0x16, regs);
    return regs.ax;
}

// Function AH=1 reports through the zero flag, which is clear when an entry waits. It leaves the
// entry in the buffer, so repeated calls keep answering true until ReadKeyWord takes it.
bool KeyWaiting() {
    Registers regs;
    regs.ax = 0x0100;
    Intr(0x16, regs);
    return !(regs.flags & kZeroFlag);
}

class KeyboardTest : public MachineTest {
  protected:
    // Each half lasts 30 ms, so the press and the release are both delivered before the next key.
    // A given character replaces the one the keyboard would give, as in the ä case.
    void Tap(uint8_t code, int character = kNoCharacter) {
        KeyboardPress(code, character);
        RunFor(30 * kMs);
        KeyboardRelease(code);
        RunFor(30 * kMs);
    }
};

// No key has been pressed yet, but port 60h already holds a release code and AH=1 finds nothing.
TEST_F(KeyboardTest, StartsWithTheEnterReleaseInTheLatchAndAnEmptyBuffer) {
    EXPECT_EQ(PortIn(kKeyboardDataPort), 0x9C);
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(KeyboardTest, KeysBecomeCharacterAndScanCodePairs) {
    struct Case {
        std::vector<uint8_t> held;
        uint8_t code;
        int character;
        uint16_t expected;
    };
    // Held modifiers are pressed before the tap and released after it. For Alt combinations and
    // keys such as Up and F1, the low byte is 0.
    const Case cases[] = {
        {{}, 0x1E, kNoCharacter, 0x1E61},      // a
        {{0x2A}, 0x1E, kNoCharacter, 0x1E41},  // Shift+a
        {{0x1D}, 0x32, kNoCharacter, 0x320D},  // Ctrl+M is a carriage return
        {{0x38}, 0x1E, kNoCharacter, 0x1E00},  // Alt+a
        {{0x38}, 0x03, kNoCharacter, 0x0300},  // Alt+2
        {{}, 0x48, kNoCharacter, 0x4800},      // Up: character 0
        {{}, 0x3B, kNoCharacter, 0x3B00},      // F1
        {{}, 0x1C, kNoCharacter, 0x1C0D},      // Enter
        {{}, 0x28, 0x84, 0x2884},              // ä from a German layout
    };
    for (const Case& c : cases) {
        for (uint8_t m : c.held) KeyboardPress(m);
        Tap(c.code, c.character);
        for (uint8_t m : c.held) KeyboardRelease(m);
        // This lets the modifiers' release codes through, so a modifier from one case cannot
        // change the next case's word.
        RunFor(10 * kMs);
        // If no key is waiting, the ASSERT ends the case before ReadKeyWord, which would otherwise
        // wait for a key.
        ASSERT_TRUE(KeyWaiting()) << std::hex << int(c.code);
        EXPECT_EQ(ReadKeyWord(), c.expected) << std::hex << int(c.code);
        EXPECT_FALSE(KeyWaiting());
    }
}

TEST_F(KeyboardTest, ShiftCtrlAltAloneChangeOnlyTheLatch) {
    // Each modifier leaves its make code in the latch, then the same code with bit 7 set, e.g. 2Ah
    // then AAh, and adds nothing to the buffer.
    for (uint8_t code : {0x2A, 0x1D, 0x38}) {
        KeyboardPress(code);
        RunFor(5 * kMs);
        EXPECT_EQ(PortIn(kKeyboardDataPort), code);
        KeyboardRelease(code);
        RunFor(5 * kMs);
        EXPECT_EQ(PortIn(kKeyboardDataPort), code | 0x80);
    }
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(KeyboardTest, AKeyPressedNowIsInTheLatchAndTheBufferAtOnce) {
    // No machine time passes between the press and the checks.
    KeyboardPress(0x1E);
    EXPECT_EQ(PortIn(kKeyboardDataPort), 0x1E);
    EXPECT_TRUE(KeyWaiting());
}

// Both taps are kept while interrupts are off and arrive in order once they are on again.
TEST_F(KeyboardTest, CodesWaitWhileInterruptsAreOff) {
    DisableInterrupts();
    Tap(0x1E);
    Tap(0x30);
    EnableInterrupts();
    RunFor(20'000'000);
    EXPECT_EQ(ReadKeyWord(), 0x1E61);
    EXPECT_EQ(ReadKeyWord(), 0x3062);
}

TEST_F(KeyboardTest, FlushByCopyingTheTailIntoTheHead) {
    Tap(0x1E);
    Tap(0x30);
    ASSERT_TRUE(KeyWaiting());
    uint8_t tail = PeekByte(kBiosDataSegment, kBdaKeyboardTail);
    // The buffer counts as empty when head equals tail, so this drops both entries, and later keys
    // are still stored normally.
    PokeByte(kBiosDataSegment, kBdaKeyboardHead, tail);
    EXPECT_FALSE(KeyWaiting());
    Tap(0x2E);
    EXPECT_EQ(ReadKeyWord(), 0x2E63);
}

// The first entry comes with the press. Repeats start between 499 and 501 ms, and one more second
// adds about 11, for 12 ± 1 in all. Release leaves D0h (50h with bit 7) in the latch and stops the
// repeats.
TEST_F(KeyboardTest, HeldKeyRepeatsAfterHalfASecondAboutElevenTimesASecond) {
    KeyboardPress(0x50);
    RunFor(499 * kMs);
    EXPECT_EQ(ReadKeyWord(), 0x5000);
    EXPECT_FALSE(KeyWaiting());
    RunFor(2 * kMs);
    EXPECT_TRUE(KeyWaiting());
    int entries = 0;
    while (KeyWaiting()) {
        ReadKeyWord();
        ++entries;
    }
    RunFor(1000 * kMs);
    while (KeyWaiting()) {
        ReadKeyWord();
        ++entries;
    }
    EXPECT_NEAR(entries, 12, 1);
    EXPECT_EQ(PortIn(kKeyboardDataPort), 0x50);
    KeyboardRelease(0x50);
    RunFor(200 * kMs);
    EXPECT_EQ(PortIn(kKeyboardDataPort), 0xD0);
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(KeyboardTest, ReadKeyWaitsForTheNextKey) {
    KeyboardPress(0x1C);
    uint64_t start = MachineNowNs();
    EXPECT_EQ(ReadKeyWord(), 0x1C0D);
    // The key is already down, so the read returns in under 2 ms.
    EXPECT_LT(MachineNowNs() - start, 2 * kMs);
}

TEST_F(KeyboardTest, FullBufferDropsFurtherKeys) {
    // Only 15 of the 20 taps are kept, and the later ones are dropped.
    for (int i = 0; i < 20; ++i) Tap(0x1E);
    int entries = 0;
    while (KeyWaiting()) {
        ReadKeyWord();
        ++entries;
    }
    EXPECT_EQ(entries, 15);
}

}  // namespace
