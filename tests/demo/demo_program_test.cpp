// The whole intro on the headless host in a copy of the issue: what each
// scene shows at chosen machine times, the keys that end the later scenes,
// the music and another adapter. Damaged files are in the fault table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "demo/bitmap_font.h"
#include "demo/demo.h"
#include "demo/graphics_startup.h"
#include "demo/screen.h"
#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "tests/demo/demo_fixture.h"
#include "tests/platform/png_read.h"
#include "tests/reader/pcx_fixture.h"
#include "tools/pictures/picture_set.h"

namespace fs = std::filesystem;

namespace {

// Scene 2's scroller ends after about 99 s of machine time; the flight
// would then take some 10 s.
constexpr int kDuringFlightMs = 103000;

class DemoProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { CopyIssueFiles(dir.path); }
    int Run(const std::string& script, const std::vector<std::string>& flags = {}) {
        RunResult result = RunHeadless(dir.path, script, RunDemo, flags);
        errors = result.errorText;
        return result.exitCode;
    }
    PngImage Shot(const std::string& name) {
        PngImage image;
        EXPECT_TRUE(ReadPng((dir / name).string(), image)) << name;
        return image;
    }
    // The picture as netpbm reads it, at its place one row down.
    void ExpectPictureAt(const PngImage& shot, const RgbPicture& picture, int x, int y) {
        ASSERT_EQ(shot.At(x, y + 1), ThroughDac(picture.At(x, y))) << x << "," << y;
    }
    TempDir dir{"demoprog"};
    std::string errors;
};

bool SameCell(const PngImage& shot, int x, int y, int fromX, int fromY) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 7; ++c)
            if (shot.At(x + c, y + r) != shot.At(fromX + c, fromY + r)) return false;
    return true;
}

// Keys other than y and n leave the prompt; the logo's cells are copies of
// the dot at (9, 66) or the picture itself; "presents" lies at x 135-173.
TEST_F(DemoProgramTest, TitleSceneStampsTheDotAndWritesPresents) {
    RgbPicture picture = DecodeWithIlbmToPpm((dir / "kv8demo.000").string());
    ASSERT_EQ(Run("wait 50\nkey a Enter Right\nwait 50\ntext question.txt\nkey n\nwait 6900\nshot title.png\nclose\n"),
              0)
        << errors;
    EXPECT_EQ(Lines(ReadText(dir / "question.txt")).at(0).rfind("Soundblaster? [y/n]", 0), 0u);
    PngImage shot = Shot("title.png");
    ASSERT_EQ(shot.width, 320);
    int dots = 0, plain = 0;
    for (int c = 1; c <= 44; ++c)
        for (int r = 1; r <= 7; ++r) {
            const int x = 7 * c + 2, y = 8 * r + 10;
            bool dot = SameCell(shot, x, y, 9, 66);
            bool untouched = true;
            for (int k = 0; k < 56 && untouched; ++k)
                untouched = shot.At(x + k % 7, y + k / 7) == ThroughDac(picture.At(x + k % 7, y + k / 7 - 1));
            EXPECT_TRUE(dot || untouched) << "cell " << c << "," << r;
            dots += dot && !untouched;
            plain += untouched && !dot;
        }
    EXPECT_GT(dots, 80);
    EXPECT_GT(plain, 80);
    int left = 320, right = -1;
    for (int y = 120; y < 145; ++y)
        for (int x = 0; x < 320; ++x)
            if (shot.At(x, y) != ThroughDac(picture.At(x, y - 1))) left = std::min(left, x), right = std::max(right, x);
    EXPECT_EQ(left, 135);
    EXPECT_EQ(right, 173);
    for (int y = 80; y < 199; y += 3)
        for (int x = 0; x < 320; ++x)
            if (y < 130 || y > 136) ExpectPictureAt(shot, picture, x, y);
}

// The object is copied down eight times: each copy leaves its top row
// behind, so rows 71-78 all show the block's top row.
TEST_F(DemoProgramTest, TheSlideLeavesTheTopRowBehind) {
    RgbPicture picture = DecodeWithIlbmToPpm((dir / "kv8demo.002").string());
    ASSERT_EQ(Run("wait 100\nkey n\nwait 12000\nshot slide.png\nclose\n"), 0) << errors;
    PngImage shot = Shot("slide.png");
    for (int x = 267; x <= 284; ++x) {
        for (int y = 71; y <= 78; ++y) ASSERT_EQ(shot.At(x, y), ThroughDac(picture.At(x, 70))) << x << "," << y;
        for (int y = 79; y <= 91; ++y) ASSERT_EQ(shot.At(x, y), ThroughDac(picture.At(x, y - 8))) << x << "," << y;
    }
}

// Keys of scenes 1 and 2 wait: the first ends the flight before its first
// frame, the second scene 4 after its first; the closing picture shows.
TEST_F(DemoProgramTest, KeysPressedEarlyEndTheFlightAndThePanning) {
    RgbPicture picture = DecodeWithIlbmToPpm((dir / "kv8troen.d").string());
    ASSERT_EQ(Run("wait 100\nkey n\nwait 2000\nkey a b\nwait " + std::to_string(kDuringFlightMs) +
                  "\nshot closing.png\nkey c\n"),
              0)
        << errors;
    PngImage shot = Shot("closing.png");
    for (int y = 0; y < 199; ++y)
        for (int x = 0; x < 320; ++x) ExpectPictureAt(shot, picture, x, y);
}

// A cursor key is 0 and then its code: the 0 ends scene 4, the code the
// closing picture, and the intro ends with the end of the flight.
TEST_F(DemoProgramTest, ACursorKeysSecondCodeEndsTheClosingPicture) {
    ASSERT_EQ(
        Run("wait 100\nkey n\nwait 2000\nkey a Right\nwait 90000\ntext scroller.txt\nwait 12000\ntext late.txt\n"), 0)
        << errors;
    EXPECT_TRUE(fs::exists(dir / "scroller.txt"));
    EXPECT_FALSE(fs::exists(dir / "late.txt"));
}

struct Candidate {
    int start = -1, turns = -1;
};

// Which display start and how many colour turns make the shot out of the
// picture as drawn (picture row k on screen row k + 1, the rest black).
Candidate FindPanning(const PngImage& shot, const IndexedImage& image) {
    std::vector<uint8_t> memory(0x10000, 0);
    for (int y = 0; y < 199; ++y) std::copy_n(&image.pixels[y * 320], 320, &memory[(y + 1) * 320]);
    auto colour = [&](uint8_t index, int turns) {
        int from = index >= 1 && index <= 253 ? (index - 1 + turns) % 253 + 1 : index;
        return ThroughDac((image.palette[3 * from] << 16) | (image.palette[3 * from + 1] << 8) |
                          image.palette[3 * from + 2]);
    };
    for (int start = 0; start < 80; ++start)
        for (int turns = 0; turns < 253; ++turns) {
            bool match = true;
            for (int y = 0; y < 200 && match; y += 1)
                for (int x = 0; x < 320 && match; x += (y % 17 == 0 ? 1 : 41))
                    match = shot.At(x, y) == colour(memory[4 * start + 320 * y + x], turns);
            if (match) return {start, turns};
        }
    return {};
}

// After n frames the display start is (n mod 160) / 2 and the colours have
// turned n times.
TEST_F(DemoProgramTest, PanningMovesTheStartEverySecondFrameAndTurnsTheColoursEveryFrame) {
    ASSERT_EQ(Run("wait 100\nkey n\nwait " + std::to_string(kDuringFlightMs) +
                  "\nkey a\nwait 1500\nshot pan.png\nkey b\nwait 200\nkey c\n"),
              0)
        << errors;
    Candidate found = FindPanning(Shot("pan.png"), MakeDemoCyclePicture());
    ASSERT_GT(found.turns, 20) << "no display start and colour turn explain the shot";
    EXPECT_EQ(found.start, (found.turns % 160) / 2);
}

double Swing(const std::vector<uint8_t>& wav, double fromS, double toS) {
    constexpr double kRate = 8008;
    auto first = static_cast<size_t>(44 + fromS * kRate), last = static_cast<size_t>(44 + toS * kRate);
    if (last > wav.size()) return 0;
    auto [low, high] =
        std::minmax_element(wav.begin() + static_cast<long>(first), wav.begin() + static_cast<long>(last));
    return *high - *low;
}

// The music plays from the sound question to the end, in every scene.
TEST_F(DemoProgramTest, MusicPlaysAcrossEverySceneAndStopsAtTheEnd) {
    ASSERT_EQ(Run("wait 100\nkey y\nwait " + std::to_string(kDuringFlightMs) + "\nkey a\nwait 2000\nkey b\n" +
                      "wait 2000\nkey c\n",
                  {"--wav=music.wav"}),
              0)
        << errors;
    std::vector<uint8_t> wav = ReadBytes((dir / "music.wav").string());
    const double seconds = static_cast<double>(wav.size() - 44) / 8008;
    const double endS = (100 + kDuringFlightMs + 4000) / 1000.0;
    EXPECT_NEAR(seconds, endS, 0.5) << "the music ends with the intro";
    for (double at : {2.0, 7.0, 50.0, 101.0, 104.0, 106.0}) EXPECT_GT(Swing(wav, at, at + 1), 16) << at;
}

TEST_F(DemoProgramTest, WithoutAVgaTheGraphicsCheckStopsWithCode1) {
    EXPECT_EQ(Run("wait 100\nkey n\nwait 500\n", {"--adapter=ega"}), 1);
    EXPECT_NE(errors.find("Graphics error: Graphics hardware not detected"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Falscher BGI-Pfad."), std::string::npos) << errors;
}

// The exit handler has put text mode back before the error is reported.
TEST_F(DemoMachineTest, AnErrorStopAfterTheGraphicsCheckEndsInTextMode) {
    ASSERT_EQ(Run([] {
                  InitGraphics(9, 2);
                  SetVideoMode(0x13);
                  LoadFont("none.fon");
              }),
              2);
    EXPECT_EQ(PeekByte(kBiosDataSegment, kBdaVideoMode), 0x03);
}

}  // namespace
