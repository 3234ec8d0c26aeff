#pragma once
// The demo's parts on a fresh machine whose drive is a folder of the test,
// and the pictures as netpbm's ilbmtoppm reads them, for a second opinion.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/reader/headless_run.h"

class DemoMachineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the body as a program; its exit code, standard error in errorText.
    int Run(void (*body)());
    void WriteDriveFile(const std::string& name, const std::vector<uint8_t>& bytes);
    // Video memory at the 16-bit offset of (x, y) in mode 13h.
    static uint8_t Pixel(int x, int y);
    static std::vector<uint8_t> VideoMemory();  // all 64 KB of the window

    TempDir dir{"demo"};
    std::string errorText;
};

struct RgbPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// ilbmtoppm's reading of the file; fails the test when the tool fails.
RgbPicture DecodeWithIlbmToPpm(const std::string& path);
std::vector<uint8_t> ReadBytes(const std::string& path);
