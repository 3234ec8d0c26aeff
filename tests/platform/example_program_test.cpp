// A small program on the headless host: it draws with the graphics
// library, waits for a key, then writes with the console library what it
// got. Its screenshots and text dump must show exactly that.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/run/host_main.h"
#include "machine/runtime/programs.h"
#include "platform/console/console.h"
#include "platform/graph/graph.h"
#include "tests/platform/png_read.h"
#include "tests/support/command_line.h"

namespace {

// Draws a blue bar with yellow text in the 640x480 mode, takes one key, goes back to text mode,
// writes that key in yellow on blue, then waits for a second key before it ends.
void ExampleProgram() {
    InitConsole();
    GraphStart(kVgaDriver, kVgaHighMode, "");
    SetFillStyle(FillPattern::Solid, 1);
    FillBar(100, 100, 299, 199);
    SetDrawColour(14);
    DrawText(120, 140, "KORVALIND");
    uint8_t key = ReadKey();
    GraphRestoreTextMode();
    GraphShutDown();
    ConsoleTextMode();
    SetTextColour(14);
    SetTextBackground(1);
    WriteString("Taste: ");
    WriteChar(key);
    WriteLineEnd();
    // The script's final "key Escape" satisfies this wait, after the dumps have been taken.
    ReadKey();
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ExampleProgram, ScreenshotsShowWhatWasDrawnAndTyped) {
    // The process id in the name keeps concurrent runs from sharing a directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kv8example" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string d = dir.string() + "/";
    // The script screenshots the graphics screen while ReadKey waits, sends x, then dumps text,
    // attributes and a text-mode shot, and ends the program with Escape.
    std::ofstream(dir / "run.script") << "wait 500\nshot " + d + "menu.png\nkey x\nwait 100\ntext " + d +
                                             "after.txt\nattrs " + d + "after.attrs\nshot " + d +
                                             "after.png\nkey Escape\n";
    CommandLine line({"example", "--host=headless", "--script=" + d + "run.script"});
    AddProgram("example", ExampleProgram);
    int exitCode = HostMain(line.argc(), line.argv(), "example");

    EXPECT_EQ(exitCode, 0);
    PngImage menu, after;
    ASSERT_TRUE(ReadPng((dir / "menu.png").string(), menu));
    EXPECT_EQ(menu.width, 640);
    EXPECT_EQ(menu.height, 480);
    // FillBar covers 100-299 by 100-199 inclusive, so column 99 stays black.
    EXPECT_EQ(menu.At(100, 100), 0x0000AAu);  // colour 1 of the default palette
    EXPECT_EQ(menu.At(99, 100), 0x000000u);
    EXPECT_EQ(menu.At(299, 199), 0x0000AAu);
    int yellow = 0;
    // "KORVALIND" is 9 characters of 8 pixels: columns 120-191 and rows 140-147, where at least 81
    // pixels must be yellow.
    for (int y = 140; y < 148; ++y)
        for (int x = 120; x < 192; ++x) yellow += menu.At(x, y) == 0xFFFF55u;
    EXPECT_GT(yellow, 80);

    std::string text = ReadAll(dir / "after.txt");
    EXPECT_EQ(text.substr(0, text.find('\n')), "Taste: x");
    std::string attrs = ReadAll(dir / "after.attrs");
    // The dump gives each cell's attribute as two hex digits: yellow 14 on blue 1 for the first
    // two cells.
    EXPECT_EQ(attrs.substr(0, 4), "1E1E");
    EXPECT_NE(attrs.find("cursor 1 2 "), std::string::npos);
    ASSERT_TRUE(ReadPng((dir / "after.png").string(), after));
    // The text-mode shot is 80 columns of 9 pixels by 25 rows of 16.
    EXPECT_EQ(after.width, 720);
    EXPECT_EQ(after.height, 400);
    std::filesystem::remove_all(dir);
}

}  // namespace
