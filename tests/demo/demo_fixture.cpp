/*
 * Gives each demo test a fresh machine whose drive is the test's own temporary folder. SetUp
 * creates the machine before the console is initialised, and TearDown destroys it. Run executes a
 * program body and keeps its standard error in errorText. Further helpers write drive files, read
 * back video memory, and hand a picture file to ilbmtoppm for an independent decoding.
 */
#include "tests/demo/demo_fixture.h"

#include <fstream>
#include <iterator>

#include "machine/machine.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/runtime.h"
#include "platform/console/console.h"
#include "tests/tools_writers/second_opinion.h"

void DemoMachineTest::SetUp() {
    MachineSettings settings;
    settings.drive = dir.path.string();
    CreateMachine(settings);
    InitConsole();
}

void DemoMachineTest::TearDown() { DestroyMachine(); }

int DemoMachineTest::Run(void (*body)()) {
    // Standard error is captured around the whole run, so runtime error stop messages end up in
    // errorText.
    testing::internal::CaptureStderr();
    int exitCode = RunProgram(body);
    errorText = testing::internal::GetCapturedStderr();
    return exitCode;
}

void DemoMachineTest::WriteDriveFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The offset is truncated to 16 bits, so (0, 205) gives 65600, which wraps to 64, just as in the
// machine's video window.
uint8_t DemoMachineTest::Pixel(int x, int y) { return PeekByte(kGraphicsSegment, static_cast<uint16_t>(320 * y + x)); }

std::vector<uint8_t> DemoMachineTest::VideoMemory() {
    // Copies the whole 64 KB segment, including the bytes past the 64000 on screen.
    std::vector<uint8_t> bytes(0x10000);
    CopyFromMemory(bytes.data(), kGraphicsSegment, 0, bytes.size());
    return bytes;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RgbPicture DecodeWithIlbmToPpm(const std::string& path) {
    DecodedPicture decoded = DecodeWith("ilbmtoppm {}", "picture.iff", ReadBytes(path));
    EXPECT_TRUE(decoded.ok) << decoded.error;
    RgbPicture picture;
    picture.width = decoded.width;
    picture.height = decoded.height;
    // Packs each RGB triple into 0x00RRGGBB. The i + 2 bound drops a trailing partial triple.
    for (size_t i = 0; i + 2 < decoded.rgb.size(); i += 3)
        picture.pixels.push_back((decoded.rgb[i] << 16) | (decoded.rgb[i + 1] << 8) | decoded.rgb[i + 2]);
    return picture;
}
