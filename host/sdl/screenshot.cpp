/*
 * Picks the first unused numbered PNG name and writes the captured display under it, saying on
 * standard error whether it worked.
 */
#include "host/sdl/screenshot.h"

#include <cstdio>
#include <filesystem>

#include "host/common/capture.h"
#include "host/common/png_file.h"

std::string NextScreenshotName(const std::string& directory, const std::string& programName) {
    for (int number = 1; number <= 999; ++number) {
        char name[16];
        // The longest suffix, "-999.png", is 8 characters, well inside the buffer.
        std::snprintf(name, sizeof name, "-%03d.png", number);
        std::string candidate = programName + name;
        std::error_code error;
        // A name whose existence cannot be checked counts as taken, and the search goes on.
        if (!std::filesystem::exists(std::filesystem::path(directory) / candidate, error) && !error) return candidate;
    }
    // All 999 taken: empty, which TakeScreenshot reports as a failure.
    return {};
}

void TakeScreenshot(const std::string& programName, uint64_t timeNs) {
    std::string name = NextScreenshotName(".", programName);
    RgbFrame frame;
    CaptureFrame(frame, timeNs);
    if (name.empty() || !WritePng(name, frame)) {
        std::fprintf(stderr, "%s: could not write a screenshot into the current directory\n", programName.c_str());
        return;
    }
    std::fprintf(stderr, "%s: screenshot %s (%dx%d)\n", programName.c_str(), name.c_str(), frame.width, frame.height);
}
