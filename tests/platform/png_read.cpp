/*
 * Loads a PNG through libpng's simplified API, asking for 8-bit RGB, then packs each pixel as
 * 0x00RRGGBB in row-major order so that PngImage::At can index it as y * width + x.
 */
#include "tests/platform/png_read.h"

#include <png.h>

bool ReadPng(const std::string& path, PngImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    // A stride of 0 lets libpng use the packed row size that PNG_IMAGE_SIZE allocated for.
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return false;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = (rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
    return true;
}
