// Writes every picture of the issue as a binary PPM file into the folder
// given on the command line, for looking at them while they are drawn.

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/pictures/picture_set.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kv8picpreview OUTPUT-FOLDER [NAME...]\n");
        return 2;
    }
    const std::vector<std::pair<const char*, std::function<IndexedImage()>>> pictures = {
        {"menu", MakeMenuPicture},
    };
    for (const auto& [name, make] : pictures) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) {
            wanted = wanted || std::strcmp(argv[i], name) == 0;
        }
        if (wanted && !WritePpm(std::string(argv[1]) + "/" + name + ".ppm", make())) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
