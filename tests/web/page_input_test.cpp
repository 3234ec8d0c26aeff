// The page's keys and pointer, natively: KeyboardEvent codes to make codes,
// the layout's key to the code page 437 character, and the pointer over the
// canvas or captured.
#include <gtest/gtest.h>

#include "host/headless/script.h"
#include "host/web/page_keys.h"
#include "host/web/page_pointer.h"
#include "host/web/page_typing.h"
#include "machine/keyboard/keyboard.h"
#include "machine/pc_numbers.h"

namespace {

struct CodeCase {
    const char* code;
    uint8_t make;
};

TEST(PageKeys, CodesGiveTheMakeCodesOfTheKeysPosition) {
    const CodeCase cases[] = {
        {"Escape", kScanEscape},
        {"KeyZ", kScanZ},
        {"KeyY", kScanY},
        {"Semicolon", kScanSemicolon},
        {"F1", kScanF1},
        {"F10", kScanF10},
        {"ArrowUp", kScanUp},
        {"Numpad8", kScanUp},
        {"PageDown", kScanPageDown},
        {"NumpadEnter", kScanEnter},
        {"IntlBackslash", kScanExtraBackslash},
        {"ControlRight", kScanCtrl},
        {"AltRight", 0},
        {"MetaLeft", 0},
        {"", 0},
    };
    for (const CodeCase& c : cases) EXPECT_EQ(PageMakeCode(c.code), c.make) << c.code;
}

struct CharacterCase {
    const char* key;
    int modifiers;
    int character;
};

TEST(PageKeys, TheLayoutsCharacterGoesWithTheKey) {
    const CharacterCase cases[] = {
        {"z", 0, 'z'},                                     // a German layout's Z sits on the US Y
        {"\xC3\xA4", 0, 0x84},                             // ä
        {"\xC3\x9F", 0, 0xE1},                             // ß
        {"@", kPageAltGraph, '@'},                         // AltGr+Q
        {"@", kPageCtrl | kPageAlt | kPageAltGraph, '@'},  // AltGr reported as Ctrl+Alt too
        {"\xE2\x82\xAC", kPageAltGraph, 0},                // € is not in code page 437: the key types nothing
        {"Dead", 0, 0},                                    // a dead key types nothing yet
        {"Enter", 0, kNoCharacter},                        // named keys: the BIOS's table
        {"ArrowUp", 0, kNoCharacter},
        {"a", kPageCtrl, kNoCharacter},  // Ctrl+A: the BIOS makes the control code
        {"a", kPageAlt, kNoCharacter},   // Alt+A: character 0 and the scan code, the BIOS's
        {"A", kPageShift, 'A'},
    };
    for (const CharacterCase& c : cases)
        EXPECT_EQ(PageCharacter(c.key, c.modifiers), c.character) << c.key << " with " << c.modifiers;
}

TEST(PageTyping, TextGoesInKeyByKeyAsAScriptTypesIt) {
    std::deque<TypedKey> keys;
    // J (Shift held around it), \xF6 on the German key with 94h, a control
    // character dropped, \xE2\x82\xAC (not in code page 437) dropped.
    QueueTypedText(keys, "J\xC3\xB6\x01\xE2\x82\xAC", 1000);
    const TypedKey expected[] = {
        {1000, kScanLeftShift, -1, true},
        {1000, kScanJ, 'J', true},
        {1000 + kKeyHoldNs, kScanJ, -1, false},
        {1000 + kKeyHoldNs, kScanLeftShift, -1, false},
        {1000 + kKeyHoldNs + kKeyGapNs, kScanSemicolon, 0x94, true},
        {1000 + 2 * kKeyHoldNs + kKeyGapNs, kScanSemicolon, -1, false},
    };
    ASSERT_EQ(keys.size(), std::size(expected));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].atNs, expected[i].atNs) << i;
        EXPECT_EQ(keys[i].make, expected[i].make) << i;
        EXPECT_EQ(keys[i].character, expected[i].character) << i;
        EXPECT_EQ(keys[i].down, expected[i].down) << i;
    }
    // More text while keys still wait goes after them, not over them.
    QueueTypedText(keys, "r", 0);
    EXPECT_EQ(keys[6].atNs, 1000 + 2 * kKeyHoldNs + 2 * kKeyGapNs);
}

constexpr MouseRange kGraphics{640, 480};

TEST(PagePointer, APositionOverTheCanvasMapsOntoTheDriversRange) {
    PagePointer pointer;
    // A 640x480 picture shown at 1280x960 device pixels.
    PageMove move{.x = 1279, .y = 0, .width = 1280, .height = 960};
    DriverPoint at = PointerTarget(pointer, move, {0, 0}, kGraphics);
    EXPECT_EQ(at.x, 639);
    EXPECT_EQ(at.y, 0);
    move.x = 641;
    move.y = 481;
    at = PointerTarget(pointer, move, {0, 0}, kGraphics);
    EXPECT_EQ(at.x, 320);
    EXPECT_EQ(at.y, 240);
}

TEST(PagePointer, ACapturedPointerGivesMovementsOnly) {
    PagePointer pointer;
    PageMove move{.x = 0, .y = 0, .width = 640, .height = 480, .dx = -30, .dy = 12, .locked = true};
    DriverPoint at = PointerTarget(pointer, move, {300, 100}, kGraphics);
    EXPECT_EQ(at.x, 270);
    EXPECT_EQ(at.y, 112);
    // On a canvas shown twice as large, half a driver step twice makes one:
    // slow movements are not lost.
    move = {.width = 1280, .height = 960, .dx = 1, .locked = true};
    at = PointerTarget(pointer, move, at, kGraphics);
    EXPECT_EQ(at.x, 270);
    at = PointerTarget(pointer, move, at, kGraphics);
    EXPECT_EQ(at.x, 271);
}

}  // namespace
