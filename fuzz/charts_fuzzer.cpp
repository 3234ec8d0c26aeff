// The charts file on any "charts.txt": the categories read, a vote for
// each, the result written; afterwards every node is back on the heap.

#include "fuzz/fuzz_machine.h"
#include "machine/runtime/heap.h"
#include "platform/console/console.h"
#include "reader/charts/charts_file.h"

namespace {
void ChartsRound() {
    InitConsole();
    ReadChartsFile();
    InitVotes();
    TextFile result;
    if (OpenChartsResult(result, "result.txt") == 0) WriteChartsResult(result, "Fuzz");
    FreeChartsData();
    if (HeapFreeTotal() != HeapCapacity()) FuzzFailure("the charts left nodes on the heap");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(FuzzSettings());
    PutDriveFile("charts.txt", data, size);
    RunFuzzProgram(ChartsRound);
    return 0;
}
