#include "host/sdl/window_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/run/host_run.h"
#include "host/sdl/window_display.h"
#include "host/sdl/window_input.h"
#include "host/sdl/window_sound.h"
#include "machine/machine.h"
#include "machine/runtime/stop.h"
#include "machine/vga/vga.h"

namespace {

void Sleep(WindowRun& run, uint64_t ns) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
    run.figures.sleptNs += ns;
}

uint64_t RefreshPeriodNs() { return 1'000'000'000'000ull / VgaRefreshMilliHz(); }

// A machine that lags the wall clock by more than the jitter of a slow
// present shows fewer frames, so that it catches up sooner, yet never
// stops showing them.
bool ShouldShowFrame(const WindowRun& run, uint64_t behindNs) {
    uint64_t period = RefreshPeriodNs();
    return behindNs <= 2 * period || WallNowNs() - run.lastFrameWallNs >= 4 * period;
}

uint64_t WallTimeOf(const PaceState& pace, uint64_t machineNs) {
    return pace.wallAnchorNs + (machineNs - pace.machineAnchorNs);
}

// The machine waits here, before it runs on to the next retrace, until the
// wall clock reaches that retrace; it runs the stretch when the wall clock
// is already there. Between retraces only the window's events wake the
// host (input, a close, an expose): one ends the wait early, and the
// machine goes on only to the moment it arrived, so that the program gets
// input when it happened.
uint64_t WaitForNextTick(WindowRun& run, uint64_t nowNs) {
    uint64_t nextNs = run.nextFrameNs;
    uint64_t dueWallNs = WallTimeOf(run.pace, nextNs);
    uint64_t wallNs = WallNowNs();
    run.eventsWaiting = true;
    if (wallNs < dueWallNs) {
        // Whole milliseconds, rounded up: waking a fraction of one late
        // costs less than waking twice.
        int waitMs = static_cast<int>((dueWallNs - wallNs + 999'999) / 1'000'000);
        bool eventQueued = SDL_WaitEventTimeout(nullptr, waitMs) == 1;
        run.eventsWaiting = eventQueued;
        uint64_t wokeNs = WallNowNs();
        run.figures.sleptNs += wokeNs - wallNs;
        if (eventQueued) {
            uint64_t arrivedNs = run.pace.machineAnchorNs + (wokeNs - run.pace.wallAnchorNs);
            nextNs = std::clamp(arrivedNs, nowNs, nextNs);
        }
    }
    return nextNs;
}

}  // namespace

uint64_t WindowTick(uint64_t now) {
    WindowRun& run = Run();
    FeedSound(run, now);
    uint64_t behindNs = 0;
    if (!run.closeSent) {
        PaceStep step = Pace(run.pace, now, WallNowNs());
        if (step.sleepNs > 0) Sleep(run, step.sleepNs);
        behindNs = step.behindNs;
    }
    PumpEvents(run);
    bool frameDue = now >= run.nextFrameNs;
    if (frameDue) run.nextFrameNs = VgaNextRetraceStartNs(now);
    if (run.closeRequested) {  // the stop handlers run unseen and unpaced
        // Before the stop, which leaves this tick for the program's end.
        HostScheduleTick(run.nextFrameNs);
        if (!run.closeSent) {
            run.closeSent = true;
            StopOnClose();
        }
        return run.nextFrameNs;
    }
    FollowSetPosition(run);
    if (frameDue) {
        ++run.figures.framesTaken;
        if (ShouldShowFrame(run, behindNs))
            TakeFrame(run, now, true);
        else
            ++run.figures.framesDropped;
    } else if (run.presentNeeded) {
        PresentAgain(run);
    }
    return WaitForNextTick(run, now);
}

uint64_t StartWindowClock(WindowRun& run, uint64_t nowNs) {
    run.nextFrameNs = VgaNextRetraceStartNs(nowNs);
    Pace(run.pace, nowNs, WallNowNs());
    return run.nextFrameNs;
}
