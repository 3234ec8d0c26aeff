#include "host/web/web_host.h"

// The programs poll in busy loops and wait in blocking calls; the page
// gets the thread back where the window host would sleep, through
// emscripten's Asyncify, which unwinds the program's stack into the heap
// and rewinds it when the browser calls back. A worker that blocks would
// need shared memory, and shared memory needs a server that sends
// cross-origin isolation headers, which archive pages do not; and the
// canvas and the audio graph live on the page's thread anyway.

#include <memory>
#include <string>

#include "host/common/capture.h"
#include "host/headless/script_player.h"
#include "host/web/page_bridge.h"
#include "host/web/web_clock.h"
#include "host/web/web_display.h"
#include "host/web/web_run.h"
#include "host/web/web_sound.h"
#include "machine/bios/bios_data.h"
#include "machine/core/memory.h"
#include "machine/machine.h"
#include "machine/runtime/stop.h"

namespace {

std::unique_ptr<WebRun> current;

// A script names its dumps by path; the page's results are by name.
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// As the headless host's shot: the display without the driver's pointer.
void ShotToPage(const std::string& path) {
    TakeFrame(*current, MachineNowNs(), false);
    PageSaveShot(BaseName(path));
}

void TextToPage(const std::string& path, const std::string& text) { PageSaveText(BaseName(path), text); }

void ProgramStarted(const std::string& name, int depth) {
    PageProgramStarted(name);
    if (!current->scripted) return;
    ScriptProgramStarted(name, depth);
    RescheduleTick(*current);
}

void ProgramEnded(const std::string&, int depth, int) {
    if (!current->scripted) return;
    ScriptProgramEnded(depth);
    RescheduleTick(*current);
}

HostStart Start(const HostOptions& options, const std::string& programName) {
    current = std::make_unique<WebRun>();
    WebRun& run = *current;
    run.programName = programName;
    run.options = options;
    run.scripted = !options.script.empty();
    // A test compares the page with the headless host: same machine, same input.
    if (run.scripted && !StartScriptPlayer(options.script, programName, {ShotToPage, TextToPage})) {
        PageEnded(2, "the script cannot be played");
        current.reset();
        return {.exitCode = 2};
    }
    StartDisplay(run);
    return {.byPerson = !run.scripted, .sound = PageSoundSink};
}

uint64_t MachineReady(uint64_t nowNs) {
    current->machineReady = true;
    return StartWebClock(*current, nowNs);
}

int End(int exitCode) {
    WebRun& run = *current;
    run.machineReady = false;
    CloseSound(run);
    // The last picture stays, without a pointer, as the program left it.
    TakeFrame(run, MachineNowNs(), false);
    PageEnded(exitCode, LastStopMessage());
    return exitCode;
}

void Close() { current.reset(); }

}  // namespace

WebRun& Run() { return *current; }

void WebShowWithoutPointer() {
    if (current && current->machineReady) TakeFrame(*current, MachineNowNs(), false);
}

uint32_t WebBiosTicks() {
    if (!current || !current->machineReady) return 0;
    // Read as the hardware holds it: no machine time passes for a test's look.
    uint32_t address = LinearAddress(kBiosDataSegment, kBdaTimerTicks);
    uint32_t ticks = 0;
    for (int i = 3; i >= 0; --i) ticks = ticks << 8 | RawReadByte(address + static_cast<uint32_t>(i));
    return ticks;
}

const HostBackend kPageHost = {Start, MachineReady, WebTick, ProgramStarted, ProgramEnded, End, Close};
