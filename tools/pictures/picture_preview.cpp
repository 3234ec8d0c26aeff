// Writes every picture of the issue as a binary PPM file into the folder
// given on the command line, for looking at them while they are drawn.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/pictures/bitmap_font.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/pictures.h"

namespace {

// Writes the header, then three palette bytes for each pixel index, looked up in the 768-byte
// palette. Returns false if the file cannot be opened or closing it fails.
bool WritePpm(const std::string& path, const IndexedImage& image) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", image.width, image.height);
    for (uint8_t index : image.pixels) {
        std::fwrite(&image.palette[static_cast<size_t>(index) * 3], 1, 3, file);
    }
    return std::fclose(file) == 0;
}

// The title picture as the intro leaves it: a made-up dot logo stamped
// from the picture's own dot, and "presents" written in colour 4.
IndexedImage SimulateTitleScene(IndexedImage image) {
    const char* logo[7] = {
        "#####..#...####..#...#.#.#...#..###..####..", "..#...#.#..#...#.#...#.#.##.##.#...#.#...#.",
        "..#..#...#.#...#.#...#.#.#.#.#.#...#.#...#.", "..#..#####.####..#...#.#.#...#.#...#.####..",
        "..#..#...#.#.#...#...#.#.#...#.#...#.#.#...", "..#..#...#.#..#...#.#..#.#...#.#...#.#..#..",
        "..#..#...#.#...#...#...#.#...#..###..#...#.",
    };
    // Rows are taken as 320 pixels wide.
    auto at = [&](int x, int y) -> uint8_t& { return image.pixels[static_cast<size_t>(y) * 320 + x]; };
    // The dot is copied out before stamping because the last logo row lands on its own source: r
    // 7, c 1 is stamped at (9, 65).
    uint8_t dot[8][7];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 7; ++x) {
            dot[y][x] = at(9 + x, 65 + y);
        }
    }
    for (int r = 1; r <= 7; ++r) {
        for (int c = 1; c <= 43; ++c) {
            if (logo[r - 1][c - 1] == '#') {
                for (int y = 0; y < 8; ++y) {
                    for (int x = 0; x < 7; ++x) {
                        // Each '#' at row r and column c becomes a 7 by 8 dot at x 7c + 2, y 8r +
                        // 9.
                        at(7 * c + 2 + x, 8 * r + 10 + y - 1) = dot[y][x];
                    }
                }
            }
        }
    }
    const char* presents[6] = {
        "###..###..###..###..###..#..#.###..###.", "#.#..#.#..#....#....#....##.#..#...#...",
        "###..##...##...###..##...#.##..#...###.", "#....#.#..#......#..#....#..#..#.....#.",
        "#....#.#..###..###..###..#..#..#...###.", "...............................................",
    };
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 39; ++x) {
            if (presents[y][x] == '#') {
                at(135 + x, 129 + y) = 4;
            }
        }
    }
    return image;
}

// The scroller picture mid-scene: the fader cap slid down by its eight
// rows, text running through the window in colour 12.
IndexedImage SimulateScrollerScene(IndexedImage image) {
    auto at = [&](int x, int y) -> uint8_t& { return image.pixels[static_cast<size_t>(y) * 320 + x]; };
    // The cap is copied out first since its later positions overlap where it was read.
    uint8_t cap[14][18];
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 18; ++x) {
            cap[y][x] = at(267 + x, 70 + y);
        }
    }
    for (int k = 1; k <= 8; ++k) {
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 18; ++x) {
                // Eight stamps, each one row lower; the last puts the cap at rows 77 to 90, and
                // the rows it left, 70 to 76, end up holding the cap's top row.
                at(267 + x, 69 + k + y) = cap[y][x];
            }
        }
    }
    const char* text[6] = {
        "#...#.###.#...#...###.###.#...#.#...#.###.#.", "#...#..#..#...#...#.#.#.#.##.##.##.##.#...#.",
        "#.#.#..#..#...#...##..#.#.#.#.#.#.#.#.##..#.", "##.##..#..#...#...#.#.#.#.#...#.#...#.#...#.",
        "#...#.###.###.###.#.#.###.#...#.#...#.###.#.", "...........................................",
    };
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 43; ++x) {
            if (text[y][x] == '#') {
                at(183 + x, 71 + y) = 12;
            }
        }
    }
    return image;
}

// The cycling picture after `frames` frames of the intro's fourth scene:
// colours 1-253 rotated once per frame, the display start moved every
// second frame, each row continuing with the next.
IndexedImage SimulateCycleScene(IndexedImage image, int frames) {
    IndexedImage shown = image;
    for (int f = 0; f < frames; ++f) {
        // A working copy, so each entry takes its neighbour's old value: entry i gets old i + 1
        // and entry 253 gets old entry 1, while 0, 254 and 255 stay.
        std::array<uint8_t, 768> p = shown.palette;
        for (int i = 1; i <= 252; ++i) {
            for (int k = 0; k < 3; ++k) {
                shown.palette[static_cast<size_t>(i) * 3 + k] = p[static_cast<size_t>(i + 1) * 3 + k];
            }
        }
        for (int k = 0; k < 3; ++k) {
            shown.palette[253 * 3 + k] = p[3 + k];
        }
    }
    // Four bytes every two frames, wrapping after 160 frames: 60 frames give 120, 130 give 260.
    // Pixels read from past the end become 0.
    const int start = 4 * ((frames % 160) / 2);
    for (size_t i = 0; i < shown.pixels.size(); ++i) {
        const size_t from = i + static_cast<size_t>(start);
        shown.pixels[i] = from < image.pixels.size() ? image.pixels[from] : 0;
    }
    return shown;
}

// The menu as the reader shows it: the picture two rows down, some
// titles with their bullets and a heading drawn over the white area.
IndexedImage SimulateMenuScreen(const IndexedImage& picture) {
    IndexedImage screen = picture;
    // Clearing first leaves the two top rows at colour 0; the picture is then copied two rows
    // lower, dropping its last two rows.
    std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
    for (int y = 2; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            screen.pixels[static_cast<size_t>(y) * 640 + x] = picture.pixels[static_cast<size_t>(y - 2) * 640 + x];
        }
    }
    auto put = [&](int x, int y, uint8_t c) { screen.pixels[static_cast<size_t>(y) * 640 + x] = c; };
    const char* titles[] = {"Vorwort zu dieser Ausgabe",
                            "",
                            "",
                            "Assembly `94-Nachlese",
                            "Englische PC-Zeitschriften",
                            "Aktuelles aus der Szene",
                            "Prolog-Kurs mit Tavernoquillaxe",
                            "Pokrans Assembler-Kurs"};
    // Empty titles keep their slot but draw nothing, leaving rows 1 and 2 free for the heading at
    // y 244.
    for (int row = 0; row < 8; ++row) {
        if (titles[row][0] == '\0') {
            continue;
        }
        const int x = 30, y = 230 + 10 * row;
        for (int by = y + 2; by <= y + 9; ++by)
            for (int bx = x + 2; bx <= x + 11; ++bx) put(bx, by, 0);
        // Shadow first, offset by two, then a 10 by 8 bullet with diagonal stripes. bx - by is
        // negative here, so % can give a negative result, but only its zero case is tested: at
        // (30, 230) it is 0 and gives colour 3.
        for (int by = y; by <= y + 7; ++by)
            for (int bx = x; bx <= x + 9; ++bx) put(bx, by, ((bx - by) % 4 == 0) ? 3 : 15);
        DrawSmallText(titles[row], x + 15, y - 1, 1, [&](int px, int py) { put(px, py, 4); });
    }
    DrawSmallText("Rund um den Compi", 30, 244, 1, [&](int px, int py) { put(px, py, 1); });
    return screen;
}

}  // namespace

// --sizes alone prints each generated file's name and byte count. Otherwise the first argument is
// the output folder and any further ones pick pictures by name; with none, all are written.
int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--sizes") == 0) {
        for (const GeneratedFile& file : MakePictureFiles()) {
            std::printf("%-14s %7zu\n", file.name.c_str(), file.bytes.size());
        }
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: kv8picpreview OUTPUT-FOLDER [NAME...]\n");
        return 2;
    }
    const std::vector<std::pair<const char*, std::function<IndexedImage()>>> pictures = {
        {"menu", MakeMenuPicture},
        {"title", MakeDemoTitlePicture},
        {"menu_screen", [] { return SimulateMenuScreen(MakeMenuPicture()); }},
        {"scroller", MakeDemoScrollerPicture},
        {"scroller_scene", [] { return SimulateScrollerScene(MakeDemoScrollerPicture()); }},
        {"cycle", MakeDemoCyclePicture},
        {"cycle_60", [] { return SimulateCycleScene(MakeDemoCyclePicture(), 60); }},
        {"cycle_130", [] { return SimulateCycleScene(MakeDemoCyclePicture(), 130); }},
        {"goodbye", MakeDemoGoodbyePicture},
        {"forest", MakeForestPicture},
        {"nfactor", MakeNFactorPicture},
        {"foreword", MakeForewordPicture},
        {"vesk", MakeVeskPicture},
        {"nosports", MakeNoSportsPicture},
        {"imprint", MakeImprintPicture},
        {"futurepc", MakeFuturePcPicture},
        {"title_scene", [] { return SimulateTitleScene(MakeDemoTitlePicture()); }},
    };
    for (const auto& [name, make] : pictures) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) {
            wanted = wanted || std::strcmp(argv[i], name) == 0;
        }
        // make() runs only for wanted pictures, and the first failed write stops the run with
        // status 1.
        if (wanted && !WritePpm(std::string(argv[1]) + "/" + name + ".ppm", make())) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
