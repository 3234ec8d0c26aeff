#include "host/web/web_clock.h"

#include <algorithm>

#include "host/headless/script_player.h"
#include "host/run/host_run.h"
#include "host/web/page_bridge.h"
#include "host/web/web_display.h"
#include "host/web/web_input.h"
#include "host/web/web_sound.h"
#include "machine/machine.h"
#include "machine/vga/vga.h"

namespace {

// A machine that runs behind the wall clock never sleeps; the browser still
// gets the thread this often, to paint and to hand over input.
constexpr uint64_t kLongestBusyNs = 16'000'000;
// Long waits are cut into pieces, so that input waits no longer than this.
constexpr uint64_t kLongestSleepNs = 20'000'000;
constexpr uint64_t kNsPerMs = 1'000'000;
// Idle (no sound, no input, and no change to the picture but a blink for
// kIdleAfterNs), the machine may fall this far behind the wall clock and
// catch up in one go: the browser wakes the page every few retraces
// instead of at each, and a screen that only blinks shows its blink at
// most this late. Input ends the wait at once; a moving picture keeps to
// every retrace.
constexpr uint64_t kIdleLagNs = 40'000'000;
constexpr uint64_t kIdleAfterNs = 1'000'000'000;
// The page wakes a paused machine at once; this only bounds the wait.
constexpr uint32_t kPausedWaitMs = 1000;

// True when an event of the page cut the turn short.
bool GiveBrowserTurn(WebRun& run, uint64_t sleepNs, uint64_t longestNs = kLongestSleepNs) {
    bool early = false;
    if (sleepNs >= kNsPerMs) {
        early = PageYield(static_cast<uint32_t>(std::min(sleepNs, longestNs) / kNsPerMs));
    } else if (PageWallNs() - run.lastYieldWallNs >= kLongestBusyNs) {
        early = PageYield(0);
    } else {
        return false;
    }
    run.lastYieldWallNs = PageWallNs();
    return early;
}

// A paused page holds the machine where it is: its clock stands, so no
// sample is made and no timer falls due; the page suspends the sound
// device. The wait ends when the page wakes it.
void HoldWhilePaused(WebRun& run) {
    if (!PagePaused()) return;
    while (PagePaused()) PageYield(kPausedWaitMs);
    // The wall clock went on; the machine goes on from where it stood.
    run.pace.anchored = false;
    run.lastYieldWallNs = PageWallNs();
}

uint64_t NextTickNs(const WebRun& run, uint64_t nowNs) {
    uint64_t due = run.soundOpen ? std::min(run.nextFrameNs, nowNs + kPaceSliceNs) : run.nextFrameNs;
    // Text typed on the device's keyboard goes in at its keys' times.
    if (!run.typing.empty()) due = std::min(due, std::max(run.typing.front().atNs, nowNs));
    if (run.scripted) due = std::min(due, std::max(ScriptNextDueNs(), nowNs));
    return due;
}

}  // namespace

uint64_t WebTick(uint64_t now) {
    WebRun& run = Run();
    HoldWhilePaused(run);
    FeedSound(run, now);
    // The machine may not run ahead of the wall clock, except that an event
    // of the page ends the wait: the program sees it at once, a little
    // ahead of its time, and the next tick waits the longer.
    PaceStep step = Pace(run.pace, now, PageWallNs());
    uint64_t wallNs = PageWallNs();
    bool idle = !run.soundOpen && wallNs - run.lastEventWallNs >= kIdleAfterNs &&
                wallNs - run.lastPictureWallNs >= kIdleAfterNs;
    if (idle && step.sleepNs > 0) {
        GiveBrowserTurn(run, step.sleepNs + kIdleLagNs, step.sleepNs + kIdleLagNs);
    } else {
        for (;;) {
            if (GiveBrowserTurn(run, step.sleepNs) || step.sleepNs <= kLongestSleepNs) break;
            step = Pace(run.pace, now, PageWallNs());
        }
    }
    PumpEvents(run);
    if (run.scripted) PerformDueScript(now);
    bool frameDue = now >= run.nextFrameNs;
    if (frameDue) run.nextFrameNs = VgaNextRetraceStartNs(now);
    uint64_t nextNs = NextTickNs(run, now);
    if (frameDue) TakeFrame(run, now, true);
    return nextNs;
}

uint64_t StartWebClock(WebRun& run, uint64_t nowNs) {
    run.nextFrameNs = VgaNextRetraceStartNs(nowNs);
    run.lastYieldWallNs = PageWallNs();
    Pace(run.pace, nowNs, PageWallNs());
    return NextTickNs(run, nowNs);
}

void RescheduleTick(WebRun& run) { HostScheduleTick(NextTickNs(run, MachineNowNs())); }
