#include "tools/gen/terrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Heights of the bands; the palette colours each band. A dot is lifted by
// its height, and any dot higher than 5 times its grid row leaves the top
// of the screen, so the land stays low enough for most of the view to show
// even over the mountains.
constexpr int kDeepestWater = 46;
constexpr int kBeachTop = 75;
constexpr int kMeadowTop = 95;
constexpr int kForestTop = 118;
constexpr int kRockTop = 134;
constexpr int kHighestPeak = 150;

// Lattice noise from a hash of the cell, so the landscape is the same on
// every run and every machine.
double LatticeValue(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double Smooth(double t) { return t * t * (3 - 2 * t); }

double ValueNoise(double x, double y, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = Smooth(x - x0);
    const double fy = Smooth(y - y0);
    const double top = LatticeValue(x0, y0, seed) * (1 - fx) + LatticeValue(x0 + 1, y0, seed) * fx;
    const double bottom = LatticeValue(x0, y0 + 1, seed) * (1 - fx) + LatticeValue(x0 + 1, y0 + 1, seed) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Fractal noise in -1..1: broad shapes with finer detail on top.
double Fractal(double row, double column, uint32_t seed, double period, int octaves) {
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * ValueNoise(row / period, column / period, seed + octave);
        total += weight;
        weight *= 0.5;
        period *= 0.5;
    }
    return 2 * sum / total - 1;
}

// Above 0 is land, below 0 sea. The land rises from the sea in the low
// rows towards mountains in the high rows; noise bends the coast into bays
// and headlands, and a small island lies off the coast.
double Elevation(int row, int column) {
    const double ramp = (row - 92) / 110.0;
    const double shape = 0.7 * Fractal(row, column, 11, 70, 5);
    const double dr = (row - 34) / 16.0;
    const double dc = (column - 150) / 22.0;
    const double island = std::max(0.0, 1 - std::sqrt(dr * dr + dc * dc)) * 1.1;
    return ramp + shape + island;
}

int HeightOf(double elevation, int row, int column) {
    if (elevation < 0) {
        const double depth = std::min(1.0, -elevation * 1.6);
        return kCoastHeight - 1 - static_cast<int>(std::lround(depth * (kCoastHeight - 1 - kDeepestWater)));
    }
    // Rises quickly from the shore and flattens out high up, where a second,
    // finer noise breaks the mountains into peaks and passes.
    const double t = 1 - std::exp(-1.4 * elevation);
    const double rough = (3 + 14 * t * t) * Fractal(row, column, 23, 14, 3);
    const int height = kCoastHeight + 1 + static_cast<int>(std::lround(t * (kHighestPeak - kCoastHeight - 1) + rough));
    return std::clamp(height, kCoastHeight + 1, kHighestPeak);
}

// Every land cell beside the sea becomes a coast cell, so the coast is a
// closed line of one height.
void MarkCoast(std::vector<uint8_t>& heights) {
    std::vector<uint8_t> marked = heights;
    for (int row = 0; row < kTerrainSize; ++row) {
        for (int column = 0; column < kTerrainSize; ++column) {
            const size_t at = static_cast<size_t>(row) * kTerrainSize + column;
            if (heights[at] <= kCoastHeight) {
                continue;
            }
            const std::array<std::pair<int, int>, 4> neighbours = {
                {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}}};
            for (const auto& [r, c] : neighbours) {
                if (r >= 0 && r < kTerrainSize && c >= 0 && c < kTerrainSize &&
                    heights[static_cast<size_t>(r) * kTerrainSize + c] < kCoastHeight) {
                    marked[at] = kCoastHeight;
                }
            }
        }
    }
    heights = marked;
}

struct Colour {
    double red, green, blue;  // 0..63
};

Colour Mix(Colour a, Colour b, double t) {
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t};
}

// A colour band from height `from` to `to`, shading from one colour to
// another.
struct Band {
    int from, to;
    Colour low, high;
};

// clang-format off
constexpr std::array<Band, 8> kBands = {{
    {1, kDeepestWater - 1, {0, 4, 16}, {2, 10, 32}},                    // never used: below the sea
    {kDeepestWater, kCoastHeight - 1, {4, 14, 40}, {18, 38, 62}},       // sea, deep to shallow
    {kCoastHeight, kCoastHeight, {63, 60, 42}, {63, 60, 42}},           // the shore line
    {kCoastHeight + 1, kBeachTop, {56, 50, 30}, {48, 46, 24}},          // sand
    {kBeachTop + 1, kMeadowTop, {22, 50, 14}, {14, 40, 8}},             // meadow
    {kMeadowTop + 1, kForestTop, {6, 32, 8}, {10, 24, 6}},              // forest
    {kForestTop + 1, kRockTop, {30, 26, 20}, {42, 40, 38}},             // rock
    {kRockTop + 1, 255, {52, 54, 60}, {63, 63, 63}},                    // snow
}};
// clang-format on

using Point = std::pair<double, double>;

// The curve through p1 and p2 whose direction at each end follows its
// neighbours, so that legs join without a kink.
Point CatmullRom(const Point& p0, const Point& p1, const Point& p2, const Point& p3, double t) {
    auto blend = [t](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (3 * b - a - 3 * c + d) * t * t * t);
    };
    return {blend(p0.first, p1.first, p2.first, p3.first), blend(p0.second, p1.second, p2.second, p3.second)};
}

}  // namespace

std::vector<uint8_t> MakeHeightMap() {
    std::vector<uint8_t> heights(static_cast<size_t>(kTerrainSize) * kTerrainSize);
    for (int row = 0; row < kTerrainSize; ++row) {
        for (int column = 0; column < kTerrainSize; ++column) {
            heights[static_cast<size_t>(row) * kTerrainSize + column] =
                static_cast<uint8_t>(HeightOf(Elevation(row, column), row, column));
        }
    }
    MarkCoast(heights);
    return heights;
}

std::vector<uint8_t> MakeTerrainPalette() {
    // Entry 0 stays black: it is the background the dots are erased to.
    std::vector<uint8_t> palette(768, 0);
    for (const Band& band : kBands) {
        for (int h = band.from; h <= band.to; ++h) {
            const double t = band.to == band.from ? 0 : (h - band.from) / double(band.to - band.from);
            const Colour c = Mix(band.low, band.high, t);
            palette[h * 3] = static_cast<uint8_t>(std::lround(c.red));
            palette[h * 3 + 1] = static_cast<uint8_t>(std::lround(c.green));
            palette[h * 3 + 2] = static_cast<uint8_t>(std::lround(c.blue));
        }
    }
    return palette;
}

std::vector<FlightPoint> MakeFlightPath() {
    // The view's corner follows a smooth curve through these points: out
    // over the sea past the island, in towards the coast, along it while
    // the shore line winds through the picture, then inland over the hills.
    // The curve is sampled finely and walked at an even speed.
    constexpr std::array<Point, 8> kWaypoints = {{
        {0, 138},
        {40, 128},
        {72, 100},
        {80, 60},
        {80, 20},
        {112, 6},
        {150, 32},
        {174, 62},
    }};
    constexpr int kSamplesPerLeg = 500;
    auto waypoint = [&](int i) { return kWaypoints[std::clamp(i, 0, static_cast<int>(kWaypoints.size()) - 1)]; };
    std::vector<Point> samples;
    for (int leg = 0; leg + 1 < static_cast<int>(kWaypoints.size()); ++leg) {
        for (int i = 0; i < kSamplesPerLeg; ++i) {
            samples.push_back(CatmullRom(waypoint(leg - 1), waypoint(leg), waypoint(leg + 1), waypoint(leg + 2),
                                         i / double(kSamplesPerLeg)));
        }
    }
    samples.push_back(kWaypoints.back());
    std::vector<double> length(samples.size(), 0);
    for (size_t i = 1; i < samples.size(); ++i) {
        length[i] = length[i - 1] +
                    std::hypot(samples[i].first - samples[i - 1].first, samples[i].second - samples[i - 1].second);
    }
    std::vector<FlightPoint> path;
    size_t at = 0;
    for (int frame = 0; frame < kFlightFrames; ++frame) {
        const double wanted = length.back() * frame / (kFlightFrames - 1);
        while (at + 1 < length.size() && length[at] < wanted) {
            ++at;
        }
        const auto [row, column] = samples[at];
        path.push_back({static_cast<uint16_t>(std::clamp<long>(std::lround(row), 0, kLastPathRow)),
                        static_cast<uint16_t>(std::clamp<long>(std::lround(column), 0, kLastPathColumn))});
    }
    return path;
}

std::vector<GeneratedFile> MakeTerrainFiles() {
    GeneratedFile map{"terrain.dat", MakeHeightMap()};
    const std::vector<uint8_t> palette = MakeTerrainPalette();
    map.bytes.insert(map.bytes.end(), palette.begin(), palette.end());
    GeneratedFile path{"terrain.shw", {}};
    for (const FlightPoint& point : MakeFlightPath()) {
        path.bytes.push_back(static_cast<uint8_t>(point.pathRow & 0xFF));
        path.bytes.push_back(static_cast<uint8_t>(point.pathRow >> 8));
        path.bytes.push_back(static_cast<uint8_t>(point.pathColumn & 0xFF));
        path.bytes.push_back(static_cast<uint8_t>(point.pathColumn >> 8));
    }
    return {map, path};
}
