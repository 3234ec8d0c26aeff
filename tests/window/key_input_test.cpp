/*
 * Tests the SDL keyboard path: PcMakeCode maps a host key by its position to a set 1 make code,
 * and KeyPairing holds a press that types text until its text, a timeout, the next key or a
 * release arrives, then sends the press with its code page 437 character to a KeyOutput. Press and
 * Release record each call as a line in sent, so each test compares the whole sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sdl/key_map.h"
#include "host/sdl/key_pairing.h"

namespace {

// Right Alt, the left GUI key and unknown keys give 0.
TEST(KeyMap, HostKeysGoByPositionToSetOneMakeCodes) {
    struct Case {
        SDL_Scancode scancode;
        uint8_t make;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},    {SDL_SCANCODE_Y, 0x15},               // German Z
        {SDL_SCANCODE_Z, 0x2C},         {SDL_SCANCODE_APOSTROPHE, 0x28},      // German Y, Ä
        {SDL_SCANCODE_MINUS, 0x0C},     {SDL_SCANCODE_NONUSBACKSLASH, 0x56},  // ß, <>|
        {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_KP_ENTER, 0x1C},  {SDL_SCANCODE_UP, 0x48},
        {SDL_SCANCODE_KP_8, 0x48},      {SDL_SCANCODE_DELETE, 0x53},
        {SDL_SCANCODE_F10, 0x44},       {SDL_SCANCODE_F11, 0x57},
        {SDL_SCANCODE_F12, 0x58},       {SDL_SCANCODE_LALT, 0x38},
        {SDL_SCANCODE_RCTRL, 0x1D},     {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_RALT, 0x00},  // AltGr types characters, it is no Alt
        {SDL_SCANCODE_LGUI, 0x00},      {SDL_SCANCODE_UNKNOWN, 0x00},
    };
    for (const Case& c : cases) EXPECT_EQ(PcMakeCode(c.scancode), c.make) << SDL_GetScancodeName(c.scancode);
}

// What reached the keyboard, in order: "press 15 7A", "release 15".
std::vector<std::string> sent;

// The character is written in decimal: -1 for a press that carries none, 0 for one that typed
// nothing.
void Press(uint8_t make, int character) {
    char text[32];
    std::snprintf(text, sizeof text, "press %02X %d", make, character);
    sent.push_back(text);
}

void Release(uint8_t make) {
    char text[32];
    std::snprintf(text, sizeof text, "release %02X", make);
    sent.push_back(text);
}

const KeyOutput kRecorder{Press, Release};
constexpr uint64_t kMs = 1'000'000;

// sent is shared by every test, so SetUp empties it before each.
struct Pairing : testing::Test {
    KeyPairing pairing;
    void SetUp() override { sent.clear(); }
    using Lines = std::vector<std::string>;
};

// z is 122 and ä is code page 437 character 0x84, 132; each press goes out only once its text has
// come.
TEST_F(Pairing, APressAndItsTextReachTheMachineAsOne) {
    PairKeyDown(pairing, 0x15, true, 0, kRecorder);  // the German Z key
    EXPECT_TRUE(sent.empty()) << "the press waits for its text";
    PairText(pairing, "z", kRecorder);
    PairKeyDown(pairing, 0x28, true, 1 * kMs, kRecorder);
    PairText(pairing, "\xC3\xA4", kRecorder);  // ä
    PairKeyUp(pairing, 0x28, kRecorder);
    EXPECT_EQ(sent, (Lines{"press 15 122", "press 28 132", "release 28"}));
}

// With false as the third argument the press goes out at once with -1.
TEST_F(Pairing, KeysThatTypeNothingGoOnAtOnceForTheBiosToTranslate) {
    PairKeyDown(pairing, 0x01, false, 0, kRecorder);
    PairKeyDown(pairing, 0x48, false, 0, kRecorder);
    EXPECT_EQ(sent, (Lines{"press 01 -1", "press 48 -1"}));
}

// The press at 0 waits exactly kTextWaitNs: one nanosecond earlier nothing is sent, at the limit
// it goes out with character 0.
TEST_F(Pairing, APressWithoutTextGoesOnAsNoCharacterAfterItsWait) {
    PairKeyDown(pairing, 0x29, true, 0, kRecorder);  // a dead key
    PairExpire(pairing, kTextWaitNs - 1, kRecorder);
    EXPECT_TRUE(sent.empty());
    PairExpire(pairing, kTextWaitNs, kRecorder);
    EXPECT_EQ(sent, (Lines{"press 29 0"}));
}

// The waiting 0x29 press is flushed with 0 when 0x1E goes down, and â (131) then belongs to 0x1E.
TEST_F(Pairing, ANewKeyOrAReleaseSendsAWaitingPressFirst) {
    PairKeyDown(pairing, 0x29, true, 0, kRecorder);
    PairKeyDown(pairing, 0x1E, true, 0, kRecorder);
    PairText(pairing, "\xC3\xA2", kRecorder);  // â: the dead key's text came with the next key
    PairKeyUp(pairing, 0x1E, kRecorder);
    EXPECT_EQ(sent, (Lines{"press 29 0", "press 1E 131", "release 1E"}));
}

// Each character becomes its own press and release of 0x39: ü is 129 and ! is 33.
TEST_F(Pairing, TextWithoutAPressIsTypedOnTheSpaceBarsCode) {
    PairText(pairing, "\xC3\xBC!", kRecorder);  // "ü!" from an input method
    EXPECT_EQ(sent, (Lines{"press 39 129", "release 39", "press 39 33", "release 39"}));
}

// The € text is dropped without sending, so the press still waits and expires with 0.
TEST_F(Pairing, CharactersCodePage437LacksAreLeftOut) {
    PairKeyDown(pairing, 0x12, true, 0, kRecorder);
    PairText(pairing, "\xE2\x82\xAC", kRecorder);  // €
    EXPECT_TRUE(sent.empty());
    PairExpire(pairing, kTextWaitNs, kRecorder);
    EXPECT_EQ(sent, (Lines{"press 12 0"}));
}

}  // namespace
