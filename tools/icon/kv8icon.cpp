// kv8icon --out DIR SIZE...: writes DIR/hicolor/SIZExSIZE/apps/kv8.png for
// each size and DIR/window_icon.inc, the 64 x 64 icon as C++ constants for
// the window. The same build gives the same bytes (no time in the PNGs).

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/icon/icon_picture.h"

namespace {

constexpr int kWindowIconSize = 64;

// Writes an 8-bit RGB PNG at maximum compression from size*size*3 bytes. It returns false when the
// file cannot be opened, libpng cannot be set up, a libpng error occurs, or closing fails.
bool WritePng(const std::filesystem::path& path, int size, const std::vector<uint8_t>& rgb) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp; ok then turns false, and the cleanup
    // below still runs.
    bool ok = info && setjmp(png_jmpbuf(png)) == 0;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < size; ++y) png_write_row(png, rgb.data() + static_cast<size_t>(y) * size * 3);
        png_write_end(png, nullptr);
    }
    // This runs on success and on failure alike, so the libpng structures are always released and
    // the file is always closed.
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

bool WriteWindowIcon(const std::filesystem::path& path) {
    std::vector<uint8_t> rgb = MakeIconPixels(kWindowIconSize);
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fprintf(file, "// Made by kv8icon: the window's icon, %d x %d pixels of red, green, blue.\n", kWindowIconSize,
                 kWindowIconSize);
    std::fprintf(file, "constexpr int kWindowIconSize = %d;\nconstexpr unsigned char kWindowIconPixels[] = {",
                 kWindowIconSize);
    // A newline goes before every 24th value, starting at the first. Every value is followed by a
    // comma, including the last, which an array initialiser accepts.
    for (size_t i = 0; i < rgb.size(); ++i) std::fprintf(file, "%s%u,", i % 24 ? "" : "\n", rgb[i]);
    std::fprintf(file, "\n};\n");
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 means bad usage and 1 a failed write. With no sizes given, only the window
    // icon is written.
    if (argc < 3 || std::string(argv[1]) != "--out") {
        std::fputs("usage: kv8icon --out DIR SIZE...\n", stderr);
        return 2;
    }
    std::filesystem::path out = argv[2];
    for (int i = 3; i < argc; ++i) {
        // atoi gives 0 for text that is not a number, and the 1..1024 check below rejects it.
        int size = std::atoi(argv[i]);
        std::filesystem::path folder = out / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder);
        // The first bad size stops the run, and PNGs already written stay.
        if (size < 1 || size > 1024 || !WritePng(folder / "kv8.png", size, MakeIconPixels(size))) {
            std::fprintf(stderr, "kv8icon: cannot write the %s pixel icon into %s\n", argv[i], folder.c_str());
            return 1;
        }
    }
    // The window icon is always 64 pixels, whatever sizes were requested.
    if (!WriteWindowIcon(out / "window_icon.inc")) {
        std::fprintf(stderr, "kv8icon: cannot write %s\n", (out / "window_icon.inc").c_str());
        return 1;
    }
    return 0;
}
