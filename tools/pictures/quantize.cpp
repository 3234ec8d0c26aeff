/*
 * Reduces a true-colour image to an indexed one. Pixels are rounded to integer samples, and median
 * cut splits them into as many boxes as there are free palette slots. Three weighted k-means
 * rounds then move each box's mean colour, and the results go into the free slots, darkest first.
 * MapPixels sends every pixel, optionally dithered, to its nearest usable entry, and fixed entries
 * win ties. MapToPalette skips the palette search and maps straight onto colours given by the
 * caller.
 */
#include "tools/pictures/quantize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace {

// Read only through BayerThreshold, which indexes it as an 8 x 8 tile, row by row.
constexpr std::array<uint8_t, 64> kBayer8 = {0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
                                             12, 44, 4,  36, 14, 46, 6,  38, 60, 28, 52, 20, 62, 30, 54, 22,
                                             3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27, 49, 17, 57, 25,
                                             15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};

// One pixel rounded and clamped to integer channels 0-255, in r, g, b order.
struct Sample {
    std::array<int, 3> c;
};

// A half-open range [begin, end) of the sample vector. MedianCut reorders samples so that each
// box's members lie next to each other.
struct Box {
    size_t begin;
    size_t end;
};

// Eye-weighted distance: green differences show most, blue least.
float Distance(Rgb a, Rgb b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    // Uses the same 2, 4, 3 channel weights as BoxScore, so choosing splits and matching pixels
    // both weigh the channels alike.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// The spread of a box along its widest channel, weighted by its size.
long BoxScore(const std::vector<Sample>& samples, const Box& box, int& axis) {
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i) {
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], samples[i].c[k]);
            high[k] = std::max(high[k], samples[i].c[k]);
        }
    }
    const std::array<int, 3> weight{2, 4, 3};
    // Starting at -1 means a box whose channels all have zero range still sets axis. Ties keep the
    // lower channel, because the test is strict.
    long best = -1;
    for (int k = 0; k < 3; ++k) {
        const long range = static_cast<long>(high[k] - low[k]) * weight[k];
        if (range > best) {
            best = range;
            axis = k;
        }
    }
    // Squared weighted range times the truncated square root of the sample count. Example: a green
    // range of 100 weighs 400, squared 160000, and a box of 10 samples multiplies by 3, giving
    // 480000.
    return best * best * static_cast<long>(std::sqrt(static_cast<double>(box.end - box.begin)));
}

// Repeatedly halves the highest-scoring box at the median of its widest channel, then returns each
// box's mean colour. It may return fewer than count colours, and with count 0 or 1 it returns the
// single mean of all samples.
std::vector<Rgb> MedianCut(std::vector<Sample> samples, int count) {
    // Each box keeps its score, so that only the two halves of a split are measured anew.
    struct ScoredBox {
        Box box;
        long score;
        int axis;
    };
    auto scored = [&samples](Box box) {
        int axis = 0;
        // Boxes of fewer than two samples get -1, so they are never chosen for a split.
        const long score = box.end - box.begin < 2 ? -1 : BoxScore(samples, box, axis);
        return ScoredBox{box, score, axis};
    };
    std::vector<ScoredBox> boxes{scored({0, samples.size()})};
    while (static_cast<int>(boxes.size()) < count) {
        size_t bestBox = boxes.size();
        // Because the search starts at 0, a box whose samples all share one colour (score 0) is
        // not split either.
        long bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].score > bestScore) {
                bestScore = boxes[i].score;
                bestBox = i;
            }
        }
        // No box is worth splitting, so it stops early with fewer colours than requested.
        if (bestBox == boxes.size()) {
            break;
        }
        const Box box = boxes[bestBox].box;
        const int axis = boxes[bestBox].axis;
        const auto first = samples.begin() + static_cast<ptrdiff_t>(box.begin);
        const auto middle = first + static_cast<ptrdiff_t>((box.end - box.begin) / 2);
        const auto last = samples.begin() + static_cast<ptrdiff_t>(box.end);
        // Only a partial sort: afterwards no sample before middle is larger on axis than middle,
        // and none after it is smaller. That is enough to cut the box there.
        std::nth_element(first, middle, last,
                         [axis](const Sample& a, const Sample& b) { return a.c[axis] < b.c[axis]; });
        // Example: a box [10, 15) of five samples splits into [10, 12) and [12, 15). The first
        // half keeps the box's slot and the second is appended.
        const size_t split = box.begin + (box.end - box.begin) / 2;
        boxes[bestBox] = scored({box.begin, split});
        boxes.push_back(scored({split, box.end}));
    }
    std::vector<Rgb> colours;
    for (const ScoredBox& scoredBox : boxes) {
        const Box& box = scoredBox.box;
        double sum[3] = {0, 0, 0};
        for (size_t i = box.begin; i < box.end; ++i) {
            for (int k = 0; k < 3; ++k) {
                sum[k] += samples[i].c[k];
            }
        }
        // Guards the empty box that an empty sample vector produces, which yields black.
        const double n = static_cast<double>(std::max<size_t>(1, box.end - box.begin));
        colours.push_back(
            {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n)});
    }
    return colours;
}

struct WeightedColour {
    Rgb colour;
    double weight;
};

// Each distinct colour once, with how often it occurs.
std::vector<WeightedColour> DistinctColours(const std::vector<Sample>& samples) {
    std::unordered_map<uint32_t, double> counts;
    for (const Sample& s : samples) {
        // Packs the channels as r << 16 | g << 8 | b. This is exact because Channel keeps each
        // channel within 0-255.
        ++counts[static_cast<uint32_t>((s.c[0] << 16) | (s.c[1] << 8) | s.c[2])];
    }
    std::vector<std::pair<uint32_t, double>> sorted(counts.begin(), counts.end());
    // Sorting by the packed key fixes the order regardless of the hash map's iteration order, so
    // Refine's floating-point sums, and its results, come out the same on every run.
    std::sort(sorted.begin(), sorted.end());
    std::vector<WeightedColour> colours;
    colours.reserve(sorted.size());
    for (const auto& [key, count] : sorted) {
        colours.push_back(
            {Rgb{static_cast<float>(key >> 16), static_cast<float>((key >> 8) & 0xFF), static_cast<float>(key & 0xFF)},
             count});
    }
    return colours;
}

size_t Nearest(Rgb c, const std::vector<Rgb>& colours) {
    size_t best = 0;
    float bestDistance = Distance(c, colours[0]);
    for (size_t i = 1; i < colours.size(); ++i) {
        const float d = Distance(c, colours[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// A few rounds of moving each colour to the mean of the samples nearest it.
void Refine(const std::vector<Sample>& samples, std::vector<Rgb>& colours) {
    // Works on distinct colours weighted by their counts, so each round costs one Nearest search
    // per distinct colour, not per pixel.
    const std::vector<WeightedColour> distinct = DistinctColours(samples);
    for (int round = 0; round < 3; ++round) {
        std::vector<std::array<double, 4>> sums(colours.size(), {0, 0, 0, 0});
        for (const WeightedColour& w : distinct) {
            std::array<double, 4>& sum = sums[Nearest(w.colour, colours)];
            sum[0] += w.colour.r * w.weight;
            sum[1] += w.colour.g * w.weight;
            sum[2] += w.colour.b * w.weight;
            sum[3] += w.weight;
        }
        for (size_t i = 0; i < colours.size(); ++i) {
            // A colour that no sample was nearest to keeps its current position.
            if (sums[i][3] > 0) {
                colours[i] = {static_cast<float>(sums[i][0] / sums[i][3]), static_cast<float>(sums[i][1] / sums[i][3]),
                              static_cast<float>(sums[i][2] / sums[i][3])};
            }
        }
    }
}

IndexedImage MapPixels(const RgbImage& image, const IndexedImage& palette, const std::vector<int>& usable,
                       float dither) {
    // Starts from the palette image so its palette data carries over; only size and pixels are
    // replaced.
    IndexedImage out = palette;
    out.width = image.width;
    out.height = image.height;
    out.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    std::vector<Rgb> colours;
    for (int index : usable) {
        // colours[i] holds the colour of palette index usable[i]. Nearest's position is turned
        // back into an index through usable.
        colours.push_back(PaletteColour(palette, index));
    }
    // Pictures repeat their colours a lot; each is looked up once.
    std::unordered_map<uint32_t, uint8_t> chosen;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgb c = image.pixels[static_cast<size_t>(y) * image.width + x];
            if (dither > 0) {
                // Adds the same offset, between about -dither/2 and +dither/2, to all three
                // channels, so the pattern brightens or darkens a pixel without shifting its hue.
                const float offset = (BayerThreshold(x, y) - 0.5f) * dither;
                c = {c.r + offset, c.g + offset, c.b + offset};
            }
            // The cache key is the dithered colour after rounding and clamping. Nearest searches
            // with exactly that rounded colour, so a cached answer is the same as a fresh search.
            const uint32_t key = static_cast<uint32_t>((Channel(c.r) << 16) | (Channel(c.g) << 8) | Channel(c.b));
            auto found = chosen.find(key);
            if (found == chosen.end()) {
                const Rgb rounded{static_cast<float>(key >> 16), static_cast<float>((key >> 8) & 0xFF),
                                  static_cast<float>(key & 0xFF)};
                found = chosen.emplace(key, static_cast<uint8_t>(usable[Nearest(rounded, colours)])).first;
            }
            out.pixels[static_cast<size_t>(y) * image.width + x] = found->second;
        }
    }
    return out;
}

}  // namespace

// Takes the tile entry at (x & 7, y & 7), so the pattern repeats every 8 pixels. An entry v gives
// (v + 0.5) / 64.
float BayerThreshold(int x, int y) {
    return (static_cast<float>(kBayer8[static_cast<size_t>((y & 7) * 8 + (x & 7))]) + 0.5f) / 64;
}

void SetPaletteColour(IndexedImage& image, int index, Rgb colour) {
    // Channel rounds and clamps each component. For example, 127.5 becomes 128, 300 becomes 255
    // and -3 becomes 0.
    image.palette[static_cast<size_t>(index) * 3] = static_cast<uint8_t>(Channel(colour.r));
    image.palette[static_cast<size_t>(index) * 3 + 1] = static_cast<uint8_t>(Channel(colour.g));
    image.palette[static_cast<size_t>(index) * 3 + 2] = static_cast<uint8_t>(Channel(colour.b));
}

Rgb PaletteColour(const IndexedImage& image, int index) {
    return {static_cast<float>(image.palette[static_cast<size_t>(index) * 3]),
            static_cast<float>(image.palette[static_cast<size_t>(index) * 3 + 1]),
            static_cast<float>(image.palette[static_cast<size_t>(index) * 3 + 2])};
}

IndexedImage QuantizeImage(const RgbImage& image, const QuantizeSettings& settings) {
    std::vector<Sample> samples;
    samples.reserve(image.pixels.size());
    for (const Rgb& p : image.pixels) {
        // Samples are rounded and clamped here once, so the median cut, the key packing and Refine
        // all work on exact 0-255 integers.
        samples.push_back({{Channel(p.r), Channel(p.g), Channel(p.b)}});
    }
    std::vector<bool> fixed(256, false);
    IndexedImage palette;
    for (const PaletteEntry& entry : settings.fixedEntries) {
        // Indices must lie in 0-255, because fixed has 256 flags.
        fixed[static_cast<size_t>(entry.index)] = true;
        SetPaletteColour(palette, entry.index, entry.colour);
    }
    std::vector<int> freeSlots;
    // The range is inclusive, and fixed indices inside it are skipped, so fixed entries are never
    // overwritten.
    for (int i = settings.freeFirst; i <= settings.freeLast; ++i) {
        if (!fixed[static_cast<size_t>(i)]) {
            freeSlots.push_back(i);
        }
    }
    std::vector<Rgb> colours = MedianCut(samples, static_cast<int>(freeSlots.size()));
    Refine(samples, colours);
    // Stable, so colours of equal luma keep their median-cut order.
    std::stable_sort(colours.begin(), colours.end(), [](Rgb a, Rgb b) { return Luma(a) < Luma(b); });
    // Fixed entries come first so that a pixel painted in exactly their
    // colour gets exactly their index.
    std::vector<int> usable;
    for (const PaletteEntry& entry : settings.fixedEntries) {
        usable.push_back(entry.index);
    }
    // Only colours.size() free slots are filled. When median cut stops early, the remaining free
    // slots keep their default palette values and are never used by the mapping.
    for (size_t i = 0; i < colours.size(); ++i) {
        SetPaletteColour(palette, freeSlots[i], colours[i]);
        usable.push_back(freeSlots[i]);
    }
    return MapPixels(image, palette, usable, settings.dither);
}

IndexedImage MapToPalette(const RgbImage& image, const std::vector<Rgb>& palette, float dither) {
    IndexedImage entries;
    std::vector<int> usable;
    for (size_t i = 0; i < palette.size(); ++i) {
        // Entry i receives palette[i], so the palette may hold at most 256 colours.
        SetPaletteColour(entries, static_cast<int>(i), palette[i]);
        usable.push_back(static_cast<int>(i));
    }
    return MapPixels(image, entries, usable, dither);
}
