// The headless script: what each command becomes, when, and the errors.
#include "host/headless/script.h"

#include <gtest/gtest.h>

namespace {

// Action times are in nanoseconds, so this turns milliseconds into them.
constexpr uint64_t kMs = 1'000'000;

// Each key goes down, comes up 30 ms later, and the next step starts 30 ms after that: Enter down
// at 100, up at 130, Down down at 160, up at 190, and the shot at 220, five actions in all.
TEST(Script, KeysAreHeld30MsAnd30MsApart) {
    ScriptParse p = ParseScript("wait 100\nkey Enter Down\nshot a.png\n");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.actions.size(), 5u);
    EXPECT_EQ(p.actions[0].kind, ActionKind::KeyDown);
    EXPECT_EQ(p.actions[0].code, 0x1C);
    EXPECT_EQ(p.actions[0].timeNs, 100 * kMs);
    EXPECT_EQ(p.actions[1].kind, ActionKind::KeyUp);
    EXPECT_EQ(p.actions[1].timeNs, 130 * kMs);
    EXPECT_EQ(p.actions[2].code, 0x50);
    EXPECT_EQ(p.actions[2].timeNs, 160 * kMs);
    EXPECT_EQ(p.actions[4].kind, ActionKind::Shot);
    EXPECT_EQ(p.actions[4].path, "a.png");
    EXPECT_EQ(p.actions[4].timeNs, 220 * kMs);
}

// Ctrl+M gives Ctrl down, M down, M up, Ctrl up; the capital H gives the same four with Shift, so
// there are eight actions.
TEST(Script, CombinationsHoldTheirModifiersAround) {
    ScriptParse p = ParseScript("key Ctrl+M\nkey H\n");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.actions.size(), 8u);
    EXPECT_EQ(p.actions[0].code, 0x1D);  // Ctrl down
    EXPECT_EQ(p.actions[1].code, 0x32);  // M down, no Shift
    EXPECT_EQ(p.actions[3].code, 0x1D);  // Ctrl up last
    EXPECT_EQ(p.actions[3].kind, ActionKind::KeyUp);
    EXPECT_EQ(p.actions[4].code, 0x2A);  // a capital letter is Shift+letter
    EXPECT_EQ(p.actions[5].code, 0x23);
}

// The umlauts in the source text must arrive as their code page 437 values, and the comment after
// the closing quote is ignored.
TEST(Script, TypeCarriesCodePage437Characters) {
    ScriptParse p = ParseScript("type \"äÖß#\"  # a comment\n");
    ASSERT_TRUE(p.ok) << p.error;
    std::vector<int> characters;
    // Only key-downs with a character of zero or more are kept, one per typed character.
    for (const ScriptAction& a : p.actions)
        if (a.kind == ActionKind::KeyDown && a.character >= 0) characters.push_back(a.character);
    EXPECT_EQ(characters, (std::vector<int>{0x84, 0x99, 0xE1, '#'}));
}

// The expected codes show the buttons held together: 1 with left, 3 once right joins it, 1 again
// when the click lets right go at 50 ms, 0 after the release.
TEST(Script, MouseButtonsAndClick) {
    ScriptParse p = ParseScript("mouse 35 239\npress left\nclick right\nrelease left\n");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.actions.size(), 5u);
    EXPECT_EQ(p.actions[0].x, 35);
    EXPECT_EQ(p.actions[0].y, 239);
    EXPECT_EQ(p.actions[1].code, 1);
    EXPECT_EQ(p.actions[2].code, 3);
    EXPECT_EQ(p.actions[3].code, 1);
    EXPECT_EQ(p.actions[3].timeNs, 50 * kMs);
    EXPECT_EQ(p.actions[4].code, 0);
}

// The E0 argument ends up in the make's character field; the break code is the make code plus
// 0x80, so 0x48 becomes 0xC8.
TEST(Script, ScanSendsMakeThenBreak) {
    ScriptParse p = ParseScript("scan 48 E0\n");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.actions.size(), 2u);
    EXPECT_EQ(p.actions[0].code, 0x48);
    EXPECT_EQ(p.actions[0].character, 0xE0);
    EXPECT_EQ(p.actions[1].code, 0xC8);
}

// Line numbers count from 1 and include blank and comment lines, as the second and third cases
// show.
TEST(Script, MalformedLinesNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "line 1: wait takes milliseconds"},
        {"# fine\nkey Foo\n", "line 2: unknown key 'Foo'"},
        {"\n\njump 3\n", "line 3: unknown command 'jump'"},
        {"type hello\n", "line 1: type needs its text in double quotes"},
        {"press thumb\n", "line 1: press takes left, right or middle"},
        {"shot\n", "line 1: shot needs a file name"},
        {"wait 10 20\n", "line 1: unexpected '20' after wait"},
        {"mouse 1\n", "line 1: mouse takes X Y"},
    };
    for (const auto& [text, error] : cases) {
        ScriptParse p = ParseScript(text);
        EXPECT_FALSE(p.ok) << text;
        EXPECT_EQ(p.error, error) << text;
    }
}

}  // namespace
