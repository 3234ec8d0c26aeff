// The fixed content of the two menu pages and the hit rectangles of their
// bullets.
#include "reader/shell/menu_pages.h"

#include <gtest/gtest.h>

namespace {

// One probe of FindSlotAt: a page, a screen point, and the fileName the slot found there must
// carry.
struct HitCase {
    int page;
    int16_t x, y;
    const char* fileName;  // nullptr: nothing answers; "" the quit entry
};

class FindSlotAtTest : public ::testing::TestWithParam<HitCase> {};

// A hit must also report the probed page, so a slot of the other page lying at the same point
// would fail.
TEST_P(FindSlotAtTest, OnlyTheBulletWithItsShadowAnswers) {
    const HitCase& c = GetParam();
    const MenuSlot* slot = FindSlotAt(c.page, c.x, c.y);
    if (!c.fileName) {
        EXPECT_EQ(slot, nullptr) << (slot ? slot->fileName : "");
        return;
    }
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->fileName, c.fileName);
    EXPECT_EQ(slot->page, c.page);
}

// The cases bracket each bullet's edges: on page 0 the first column's bullet answers from x 30 to
// 41 and up to y 239, while x 29, x 42 and y 240 miss; the second column's bullet spans x 320 to
// 331, so 332 misses. Each case is named "Case" plus its index.
INSTANTIATE_TEST_SUITE_P(BothPages, FindSlotAtTest,
                         ::testing::Values(HitCase{0, 35, 239, "vorwuerg.bmt"},
                                           HitCase{0, 35, 240, nullptr},  // rows 1 and 2 are empty
                                           HitCase{0, 35, 260, "asm94.bmt"}, HitCase{0, 30, 230, "vorwuerg.bmt"},
                                           HitCase{0, 41, 239, "vorwuerg.bmt"},  // the shadow's far corner
                                           HitCase{0, 42, 235, nullptr}, HitCase{0, 29, 235, nullptr},
                                           HitCase{0, 100, 235, nullptr},  // the title's text
                                           HitCase{0, 35, 250, nullptr},   // the heading's row
                                           HitCase{0, 319, 235, nullptr}, HitCase{0, 320, 230, "siedler.bmt"},
                                           HitCase{0, 331, 259, "wozu.pcx"}, HitCase{0, 332, 255, nullptr},
                                           HitCase{0, 35, 439, "lbrian.bmt"}, HitCase{0, 35, 440, nullptr},
                                           HitCase{1, 35, 244, nullptr}, HitCase{1, 35, 245, "arschi8.bmt"},
                                           HitCase{1, 35, 239, nullptr},
                                           HitCase{1, 325, 434, nullptr},  // above "Ende!!!"
                                           HitCase{1, 320, 435, ""}, HitCase{1, 331, 444, ""},
                                           HitCase{1, 331, 445, nullptr}, HitCase{1, 35, 405, "imwald.pcx"}),
                         [](const auto& testCase) { return "Case" + std::to_string(testCase.index); });

// titleOf gives "(none)" when no slot has the name, so a missing entry fails with a readable
// value; the expected titles are raw code page 437 bytes, not UTF-8.
TEST(MenuContent, TitlesAndNamesAreCodePage437AsStored) {
    auto titleOf = [](const char* fileName) {
        for (const MenuEntry& entry : MenuEntries())
            if (entry.isSlot && entry.slot.fileName == fileName) return entry.slot.title;
        return std::string("(none)");
    };
    EXPECT_EQ(titleOf("pgp.bmt"), "Verschl\x81sselungsprogramm PGP");
    EXPECT_EQ(titleOf("irland3.bmt"),
              "\x9A"
              "berleben in Dublin");
    EXPECT_EQ(titleOf("e_wahl.bmt"), "Du darfst wieder \"w\x84hlen\"");
    EXPECT_EQ(titleOf("artwork8.pcx"), "Vorwort \x84h -bild");
    EXPECT_EQ(titleOf("asm94.bmt"), "Assembly `94-Nachlese");
    EXPECT_EQ(titleOf("lbrian.bmt"), "`ne Antwort auf den Manto-Brief");
    EXPECT_EQ(titleOf("dsav.bmt"), "Vorwort zu noch `ner neuen Rubi");
}

// Counts slots and headings per page and checks that every slot's cell is marked in slotUsed and
// that a slot has an empty fileName exactly when it is the quit entry.
TEST(MenuContent, EachPageHoldsItsEntriesOnTheGridAndSlotUsedAgrees) {
    int slots[2] = {0, 0}, headings[2] = {0, 0}, used = 0;
    for (const MenuEntry& entry : MenuEntries()) {
        if (!entry.isSlot) {
            ++headings[entry.heading.page];
            continue;
        }
        const MenuSlot& s = entry.slot;
        ++slots[s.page];
        EXPECT_TRUE(slotUsed[s.page][s.row][s.column]) << s.fileName;
        EXPECT_EQ(s.fileName.empty(), s.viewer == ViewerKind::QuitEntry);
    }
    for (const auto& page : slotUsed)
        for (const auto& row : page)
            for (bool cell : row) used += cell;
    EXPECT_EQ(slots[0], 29);
    EXPECT_EQ(slots[1], 31);
    EXPECT_EQ(headings[0], 4);
    EXPECT_EQ(headings[1], 4);
    // The marked cells must number 29 + 31 = 60, the slot count, so no cell is marked without a
    // slot.
    EXPECT_EQ(used, slots[0] + slots[1]);
    // Rows 1 and 2 of page 0's first column hold no slot, which is why the probe at (35, 240)
    // misses.
    EXPECT_FALSE(slotUsed[0][1][0] || slotUsed[0][2][0]);
    EXPECT_TRUE(slotUsed[1][1][0] && slotUsed[1][20][1]) << "where the bar lands after a page turn, and Ende!!!";
}

}  // namespace
