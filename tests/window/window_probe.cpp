// A small program for the real-window test: it draws with the graphics
// library, takes a key, shows typed text and the mouse in text mode, draws
// a 320x200 picture and ends with a failure, so that every kind of screen
// the window host shows can be compared with the headless host's.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "host/run/host_main.h"
#include "machine/machine.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "platform/console/console.h"
#include "platform/graph/graph.h"

namespace {

void VideoCall(uint16_t ax, uint16_t cx = 0) {
    Registers regs;
    regs.ax = ax;
    regs.cx = cx;
    Intr(0x10, regs);
}

Registers MouseCall(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
    Registers regs;
    regs.ax = ax;
    regs.cx = cx;
    regs.dx = dx;
    Intr(0x33, regs);
    return regs;
}

// Written when the stop handlers run, so that a test sees that they did.
void MarkStopped() {
    if (const char* path = std::getenv("KV8_PROBE_MARK")) std::ofstream(path) << "stopped\n";
}

void GraphicsScreen() {
    GraphStart(kVgaDriver, kVgaHighMode, "");
    SetFillStyle(FillPattern::Solid, 1);
    FillBar(100, 100, 299, 199);
    SetFillStyle(FillPattern::LightBackSlash, 4);
    FillBar(320, 100, 519, 199);
    SetDrawColour(14);
    DrawText(120, 140, "FENSTER");
    SetDrawColour(15);
    DrawLine(0, 0, 639, 479);
    DrawLine(0, 479, 639, 0);
}

void WriteHex(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        WriteChar(static_cast<uint8_t>(digits[c >> 4]));
        WriteChar(static_cast<uint8_t>(digits[c & 15]));
        WriteChar(' ');
    }
    WriteLineEnd();
}

void TextScreen(uint8_t key) {
    GraphRestoreTextMode();
    GraphShutDown();
    ConsoleTextMode();
    VideoCall(0x0100, 0x2000);  // no cursor: its blinking would make two shots differ
    MouseCall(0);
    MouseCall(4, 320, 100);  // the host follows with its own pointer
    SetTextColour(14);
    SetTextBackground(1);
    WriteString("Taste: ");
    WriteChar(key);
    WriteLineEnd();
    SetTextColour(15);
    SetTextBackground(0);
    WriteString("Text: ");
    std::string line = ReadLine();
    WriteString("Codes: ");
    WriteHex(line);
    Registers where = MouseCall(3);
    WriteString("Maus: ");
    WriteNumber(where.cx);
    WriteChar(' ');
    WriteNumber(where.dx);
    WriteLineEnd();
}

// Mode 13h with single-pixel detail, to check the 4:3 stretch.
void LowResolutionScreen() {
    VideoCall(0x0013);
    std::vector<uint8_t> pixels(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            pixels[y * 320 + x] =
                static_cast<uint8_t>(x < 40 && y < 40 ? ((x + y) & 1) * 15 : (x / 10 + y / 25 * 8) & 0xFF);
    CopyToMemory(0xA000, 0, pixels.data(), pixels.size());
}

void Probe() {
    AddStopHandler(MarkStopped);
    InitConsole();
    GraphicsScreen();
    uint8_t key = ReadKey();
    TextScreen(key);
    while (ReadKey() != 'g') {}
    LowResolutionScreen();
    while (ReadKey() != 0x1B) {}
    ConsoleTextMode();
    WriteLine("Probe: Ende mit Fehler 3");
    StopProgram(3);
}

}  // namespace

int main(int argc, char** argv) {
    AddProgram("kv8probe", Probe);
    return HostMain(argc, argv, "kv8probe");
}
