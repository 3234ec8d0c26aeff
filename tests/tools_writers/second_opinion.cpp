/*
 * Gets a second opinion on encoded pictures from an external decoder, netpbm or ImageMagick, and
 * checks the result against the indexed image. DecodeWith checks the tool is on the PATH, writes
 * the bytes into a fresh temporary folder, puts the quoted path in place of {}, reads the tool's
 * standard output through a pipe, removes the folder and parses the output as binary PPM.
 * CompareWithImage maps each index through the palette and describes the first differing pixel.
 * Failures are returned as text in DecodedPicture.error, not raised as test failures.
 */
#include "tests/tools_writers/second_opinion.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv8writers-XXXXXX").string();
    // mkdtemp creates the folder and fills in the XXXXXX in place, so each call gets a new name;
    // failure gives an empty string.
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

bool ToolPresent(const std::string& command) {
    // The tool is the text before the first space, so "convert pcx:{} -depth 8 ppm:-" probes
    // "convert"; command -v exits 0 only when the shell finds it.
    const std::string tool = command.substr(0, command.find(' '));
    const std::string probe = "command -v " + tool + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

std::string ReadAll(FILE* pipe) {
    std::string out;
    char buffer[65536];
    size_t got = 0;
    // fread returns 0 at end of output or on error, which ends the loop.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, got);
    }
    return out;
}

// Reads the next number of a PPM header, skipping white space and comments.
bool HeaderNumber(std::istringstream& in, int& value) {
    // Loops because several comment lines can follow one another; getline drops the rest of each.
    for (;;) {
        in >> std::ws;
        if (in.peek() != '#') {
            break;
        }
        std::string comment;
        std::getline(in, comment);
    }
    return static_cast<bool>(in >> value);
}

DecodedPicture ParsePpm(const std::string& data) {
    DecodedPicture picture;
    std::istringstream in(data);
    std::string magic;
    int maxValue = 0;
    in >> magic;
    if (magic != "P6" || !HeaderNumber(in, picture.width) || !HeaderNumber(in, picture.height) ||
        !HeaderNumber(in, maxValue) || maxValue != 255) {
        picture.error = "decoder output is not an 8-bit P6 picture";
        return picture;
    }
    in.get();  // the single white-space byte before the samples
    const size_t start = static_cast<size_t>(in.tellg());
    const size_t size = static_cast<size_t>(picture.width) * picture.height * 3;
    // Trailing bytes beyond width*height*3 are ignored; fewer bytes than that fail.
    if (data.size() < start + size) {
        picture.error = "decoder output is shorter than its header says";
        return picture;
    }
    picture.rgb.assign(data.begin() + static_cast<ptrdiff_t>(start),
                       data.begin() + static_cast<ptrdiff_t>(start + size));
    picture.ok = true;
    return picture;
}

}  // namespace

DecodedPicture DecodeWith(const std::string& command, const std::string& fileName, const std::vector<uint8_t>& bytes) {
    DecodedPicture failed;
    if (!ToolPresent(command)) {
        failed.error = "the decoder for \"" + command + "\" is not installed (netpbm, imagemagick)";
        return failed;
    }
    const std::string dir = MakeTempDir();
    if (dir.empty()) {
        failed.error = "no temporary folder";
        return failed;
    }
    const std::string path = dir + "/" + fileName;
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string line = command;
    // Only the first {} is replaced.
    line.replace(line.find("{}"), 2, "'" + path + "'");
    line += " 2>/dev/null";
    FILE* pipe = popen(line.c_str(), "r");
    std::string output = pipe != nullptr ? ReadAll(pipe) : std::string();
    // pclose yields the tool's exit status; the folder is removed before that status is checked,
    // so failed runs are cleaned up as well.
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    std::filesystem::remove_all(dir);
    if (status != 0) {
        failed.error = "\"" + command + "\" failed on the file";
        return failed;
    }
    return ParsePpm(output);
}

// Returns an empty string on a full match; otherwise it stops at the first differing pixel in
// row-major order and names it with its index.
std::string CompareWithImage(const DecodedPicture& decoded, const IndexedImage& image) {
    if (decoded.width != image.width || decoded.height != image.height) {
        return "size " + std::to_string(decoded.width) + "x" + std::to_string(decoded.height) + " instead of " +
               std::to_string(image.width) + "x" + std::to_string(image.height);
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const size_t pixel = static_cast<size_t>(y) * image.width + x;
            const uint8_t index = image.pixels[pixel];
            for (int c = 0; c < 3; ++c) {
                if (decoded.rgb[pixel * 3 + c] != image.palette[index * 3 + c]) {
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of index " +
                           std::to_string(index) + " decodes to another colour";
                }
            }
        }
    }
    return {};
}
