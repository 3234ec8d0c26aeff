// The 16-colour viewer on any file, on the adapter the build names
// (KV8_FUZZ_ADAPTER): each adapter takes its own path through the viewer.
#include <algorithm>

#include "fuzz/fuzz_machine.h"
#include "platform/console/console.h"
#include "reader/viewers/pcx16_viewer.h"

namespace {

// A header may ask for up to 480 rows of 4 x 65535 bytes, which the viewer
// decodes (zeros past the file's end) as it always did: under a second in
// a release build, but instrumented it starves the search. Such headers
// are left out; the work of all others is bounded by this, which still
// lets every field take any value (a whole 640 x 480 picture is 150 KiB).
constexpr uint64_t kLongestDecodeBytes = uint64_t{1} << 18;
constexpr size_t kHeaderBytes = 128;
constexpr int kTallestScreen = 480;

uint64_t DecodeBytes(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return 0;
    auto word = [&](int at) { return static_cast<uint16_t>(data[at] | (data[at + 1] << 8)); };
    int rows = static_cast<int16_t>(word(10)) - static_cast<int16_t>(word(6)) + 1;
    return uint64_t{static_cast<unsigned>(std::clamp(rows, 0, kTallestScreen))} * data[65] * word(66);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (DecodeBytes(data, size) > kLongestDecodeBytes) return -1;
    StartFuzzMachine(FuzzSettings(AdapterKind::KV8_FUZZ_ADAPTER));
    PutDriveFile("fuzz.pcx", data, size);
    // The key the viewer waits for after the picture.
    QueueKeys({KeyWord(kScanSpace, ' ')});
    RunFuzzProgram([] {
        InitConsole();
        ShowPcx16("fuzz.pcx");
    });
    return 0;
}
