// What the video BIOS says about the adapter, by adapter kind.

#include "tests/vga/vga_fixture.h"

namespace {

// Runs the same two video BIOS queries against a VGA, an EGA and a Hercules machine and checks
// which of them each adapter answers. SetUp builds a machine of the case's kind before each test.
// KindName supplies both the printed parameter and the generated test name.
struct InfoCase {
    AdapterKind kind;
    bool answersCombination;
    bool answersEgaInformation;
};

std::string KindName(AdapterKind kind) {
    switch (kind) {
        case AdapterKind::Vga: return "Vga";
        case AdapterKind::Ega: return "Ega";
        // Every kind other than Vga and Ega falls to this label, so a further kind added to the
        // cases would be reported as Hercules.
        default: return "Hercules";
    }
}
void PrintTo(const InfoCase& c, std::ostream* os) { *os << KindName(c.kind); }

class AdapterInfoTest : public VgaTest, public ::testing::WithParamInterface<InfoCase> {
  protected:
    void SetUp() override {
        MachineSettings settings;
        settings.adapter = GetParam().kind;
        CreateMachine(settings);
    }
};

TEST_P(AdapterInfoTest, DisplayCombinationAndEgaInformation) {
    const InfoCase& c = GetParam();
    // Video loads AX=1A00h, so AL is 00h going in; expecting 00h on the other adapters means the
    // call left AL untouched.
    Registers regs = Video(0x1A00);
    if (c.answersCombination) {
        EXPECT_EQ(regs.al(), 0x1A);
        EXPECT_EQ(regs.bl(), 0x08);
    } else {
        EXPECT_EQ(regs.al(), 0x00);
    }
    // BX=0010h puts subfunction 10h in BL; an adapter without the service leaves BL at 10h, while
    // EGA and VGA overwrite it with 03h and clear BH.
    regs = Video(0x1200, 0x0010);
    if (c.answersEgaInformation) {
        EXPECT_EQ(regs.bl(), 0x03);
        EXPECT_EQ(regs.bh(), 0x00);
    } else {
        EXPECT_EQ(regs.bl(), 0x10);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdapterInfoTest,
                         ::testing::Values(InfoCase{AdapterKind::Vga, true, true},
                                           InfoCase{AdapterKind::Ega, false, true},
                                           InfoCase{AdapterKind::Hercules, false, false}),
                         [](const auto& testCase) { return KindName(testCase.param.kind); });

}  // namespace
