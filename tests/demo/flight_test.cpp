// The landscape flight: dot positions of frames over a small map made
// here, the first frame's erase at (257, 0), the path's records held to
// the map, and the stops for missing and short files.
#include "demo/landscape_flight.h"
#include "demo/screen.h"
#include "machine/machine.h"
#include "tests/demo/demo_fixture.h"

namespace {

constexpr int kMap = 255;

// Every cell 2 (a dot 2 pixels up, in colour 2) but a few.
std::vector<uint8_t> SmallMap() {
    std::vector<uint8_t> map(kMap * kMap, 2);
    map[2 * kMap + 3] = 7;    // dot (2, 3) of the first frame: pixel (20, 8)
    map[4 * kMap + 30] = 70;  // the coast: a 2 x 2 square at (30, 80)
    map[6 * kMap + 1] = 9;    // higher than 5 * 1: above the screen
    return map;
}

std::vector<uint8_t> mapBytes;

class FlightTest : public DemoMachineTest {
  protected:
    size_t CountColour(uint8_t colour) {
        size_t count = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) count += Pixel(x, y) == colour;
        return count;
    }
};

TEST_F(FlightTest, FramesPlaceEachDotByItsHeightAndEraseTheLastFramesSquares) {
    mapBytes = SmallMap();
    static std::vector<uint8_t> first;
    ASSERT_EQ(Run([] {
                  SetVideoMode(0x13);
                  for (int y : {0, 1})
                      for (int x : {256, 257, 258, 259}) PlotPixel(x, y, 9);
                  UseHeightMap(mapBytes.data());
                  ResetDotAddresses();
                  DrawTerrainFrame({0, 0});
                  first.resize(64000);
                  CopyFromMemory(first.data(), kGraphicsSegment, 0, first.size());
                  DrawTerrainFrame({1, 0});
              }),
              0);
    auto at = [](const std::vector<uint8_t>& m, int x, int y) { return m[y * 320 + x]; };
    // The first frame: its 2 x 2 erase at 257, then the dots.
    EXPECT_EQ(at(first, 256, 0), 9);
    EXPECT_EQ(at(first, 259, 0), 9);
    for (int x : {257, 258})
        for (int y : {0, 1}) EXPECT_EQ(at(first, x, y), 0);
    EXPECT_EQ(at(first, 20, 8), 7);
    EXPECT_EQ(at(first, 20, 13), 0) << "cell (2, 3) is higher";
    EXPECT_EQ(at(first, 10, 3), 2) << "dot (0, 1)";
    EXPECT_EQ(at(first, 305, 193), 2) << "dot (59, 39)";
    for (int x : {30, 31})
        for (int y : {80, 81}) EXPECT_EQ(at(first, x, y), 70);
    EXPECT_EQ(at(first, 40, 3), 0) << "dot (6, 1) lies above the screen";
    // The second frame, one map row on: the first frame's dots are gone.
    EXPECT_EQ(Pixel(15, 8), 7);
    EXPECT_EQ(Pixel(20, 8), 0);
    EXPECT_EQ(Pixel(20, 13), 2);
    EXPECT_EQ(Pixel(25, 80), 70);
    EXPECT_EQ(Pixel(30, 80), 0);
    EXPECT_EQ(Pixel(35, 3), 0) << "cell (6, 1) is dot (5, 1) now, above the screen";
    // 60 x 39 dots below the top row, less the three other cells, less dot
    // (1, 2), which the higher dot (1, 3) covers, and less dot (2, 2) at
    // (20, 8), which the erase of dot (2, 3)'s old square, later in the
    // loop, takes away.
    EXPECT_EQ(Pixel(20, 8), 0);
    EXPECT_EQ(CountColour(2), 60u * 39u - 3u - 2u);
    EXPECT_EQ(CountColour(70), 4u);
}

TEST_F(FlightTest, PathRecordsOutsideTheMapAreHeldToItsEdge) {
    WriteDriveFile("terrain.shw", {0xE8, 0x03, 5, 0, 3, 0, 0xE8, 0x03, 195, 0, 215, 0});
    static std::vector<FlightPoint> path;
    ASSERT_EQ(Run([] { path = LoadFlightPath(); }), 0) << errorText;
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0].pathRow, 195);
    EXPECT_EQ(path[0].pathColumn, 5);
    EXPECT_EQ(path[1].pathRow, 3);
    EXPECT_EQ(path[1].pathColumn, 215);
    EXPECT_EQ(path[2].pathRow, 195);
    EXPECT_EQ(path[2].pathColumn, 215);
}

TEST_F(FlightTest, MissingAndShortFilesStop) {
    std::vector<uint8_t> terrain(65025 + 768, 1);
    struct Case {
        const char* what;
        size_t terrainBytes;  // 0: none
        std::vector<uint8_t> path;
        bool pathThere;
        int exitCode;
    } cases[] = {
        {"no terrain", 0, {1, 0, 1, 0}, true, 2},
        {"short terrain", 65025 + 767, {1, 0, 1, 0}, true, 100},
        {"no path", terrain.size(), {}, false, 2},
        {"path of 6 bytes", terrain.size(), {1, 0, 1, 0, 1, 0}, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir / "terrain.dat");
        std::filesystem::remove(dir / "terrain.shw");
        if (c.terrainBytes)
            WriteDriveFile("terrain.dat", std::vector<uint8_t>(terrain.begin(), terrain.begin() + c.terrainBytes));
        if (c.pathThere) WriteDriveFile("terrain.shw", c.path);
        EXPECT_EQ(Run(RunLandscapeFlight), c.exitCode);
        EXPECT_NE(errorText.find("Runtime error " + std::to_string(c.exitCode)), std::string::npos) << errorText;
    }
}

}  // namespace
