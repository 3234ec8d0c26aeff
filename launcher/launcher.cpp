#include "launcher/launcher.h"

#include <cstdint>
#include <vector>

#include "common/cp437.h"
#include "launcher/launcher_runtime.h"
#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/runtime/files.h"
#include "machine/runtime/programs.h"

namespace {

constexpr const char* kStartScreenFile = "kv8start.scr";
constexpr const char* kDemoProgram = "kv8demo.exe";
constexpr const char* kReaderProgram = "kv8run.exe";
constexpr size_t kImageHeaderSize = 7;

// The colour text screen's video memory, B800:0000 to B800:7FFF.
constexpr uint32_t kTextScreenFirst = uint32_t{kColourTextSegment} << 4;
constexpr uint32_t kTextScreenEnd = kTextScreenFirst + 0x8000;

// The header names where the image goes. A damaged header could name the
// BIOS's keyboard buffer or its shift flags and leave the launcher deaf
// to every key, so the image goes nowhere but the text screen.
bool FitsTextScreen(uint16_t segment, uint16_t offset, uint16_t length) {
    uint32_t first = LinearAddress(segment, offset);
    return first >= kTextScreenFirst && first + length <= kTextScreenEnd;
}

void LoadStartScreen() {
    DosFile file;
    SetIoChecks(false);
    OpenFile(file, kStartScreenFile);
    if (IoResult() != 0) LauncherRuntimeError(kLauncherFileNotFound);
    uint8_t header[kImageHeaderSize];
    size_t got = BlockReadSome(file, header, sizeof header);
    if (IoResult() != 0 || got != sizeof header) LauncherRuntimeError(kLauncherInvalidFileMode);
    uint16_t segment = static_cast<uint16_t>(header[1] | (header[2] << 8));
    uint16_t offset = static_cast<uint16_t>(header[3] | (header[4] << 8));
    uint16_t length = static_cast<uint16_t>(header[5] | (header[6] << 8));
    if (!FitsTextScreen(segment, offset, length)) LauncherRuntimeError(kLauncherOutsideTextScreen);
    std::vector<uint8_t> image(length);
    got = BlockReadSome(file, image.data(), length);
    if (IoResult() != 0 || got != length) LauncherRuntimeError(kLauncherInvalidFileMode);
    CloseFile(file);
    IoResult();
    SetIoChecks(true);
    CopyToMemory(segment, offset, image.data(), image.size());
}

// The key waiting, without waiting for one: "" for none, two characters
// for an extended key.
std::string PollKey() {
    Registers regs;
    regs.ax = ServiceAx(kKeyboardTest);
    Intr(kKeyboardService, regs);
    if (regs.flags & kZeroFlag) return {};
    regs.ax = ServiceAx(kKeyboardRead);
    Intr(kKeyboardService, regs);
    if (regs.al() == 0) return std::string{'\0', static_cast<char>(regs.ah())};
    return std::string(1, static_cast<char>(regs.al()));
}

int AwaitChoice() {
    for (;;) {
        std::string key = PollKey();
        if (key == "1") return 1;
        if (key == "2") return 2;
    }
}

// The child's exit code is not looked at.
void Run(const char* program) {
    int exitCode = 0;
    switch (ExecProgram(program, exitCode)) {
        case ExecResult::Ran: return;
        case ExecResult::NotFound:
            // What the command interpreter would have said; the launcher goes on.
            WriteStandardOutput(ToCp437("Befehl oder Dateiname nicht gefunden.\r\n"));
            return;
        case ExecResult::OutOfMemory: LauncherRuntimeError(kLauncherOutOfMemory);
    }
}

}  // namespace

void RunLauncher() {
    LoadStartScreen();
    int choice = AwaitChoice();
    if (choice == 1) Run(kDemoProgram);
    Run(kReaderProgram);
}
