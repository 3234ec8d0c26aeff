#include "host/sdl/window_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/sdl/window_display.h"
#include "host/sdl/window_input.h"
#include "host/sdl/window_sound.h"
#include "machine/machine.h"
#include "machine/runtime/stop.h"
#include "machine/vga/vga.h"

namespace {

// Long waits (the machine jumped ahead) are cut into pieces so that a
// close or a key is not kept waiting.
constexpr uint64_t kLongestSleepNs = 20'000'000;

void Sleep(WindowRun& run, uint64_t ns) {
    while (ns > 0) {
        uint64_t piece = std::min(ns, kLongestSleepNs);
        std::this_thread::sleep_for(std::chrono::nanoseconds(piece));
        run.figures.sleptNs += piece;
        ns -= piece;
        if (ns > 0) PumpEvents(run);
    }
}

uint64_t RefreshPeriodNs() { return 1'000'000'000'000ull / VgaRefreshMilliHz(); }

// A machine that lags the wall clock by more than the jitter of a slow
// present shows fewer frames, so that it catches up sooner, yet never
// stops showing them.
bool ShouldShowFrame(const WindowRun& run, uint64_t behindNs) {
    uint64_t period = RefreshPeriodNs();
    return behindNs <= 2 * period || WallNowNs() - run.lastFrameWallNs >= 4 * period;
}

void Tick(uint64_t dueNs);

void ScheduleNextTick(WindowRun& run, uint64_t nowNs) {
    ScheduleEvent(ClockEvent::Host, std::min(run.nextFrameNs, nowNs + kPaceSliceNs), Tick);
}

void Tick(uint64_t) {
    WindowRun& run = Run();
    uint64_t now = MachineNowNs();
    FeedSound(run, now);
    uint64_t behindNs = 0;
    if (!run.closeSent) {
        PaceStep step = Pace(run.pace, now, WallNowNs());
        Sleep(run, step.sleepNs);
        behindNs = step.behindNs;
    }
    PumpEvents(run);
    bool frameDue = now >= run.nextFrameNs;
    if (frameDue) run.nextFrameNs = VgaNextRetraceStartNs(now);
    ScheduleNextTick(run, now);
    if (run.closeRequested && !run.closeSent) {
        run.closeSent = true;
        StopOnClose();
    }
    if (run.closeSent) return;  // the stop handlers run unseen and unpaced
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
}

}  // namespace

void StartWindowClock(WindowRun& run) {
    uint64_t now = MachineNowNs();
    run.nextFrameNs = VgaNextRetraceStartNs(now);
    Pace(run.pace, now, WallNowNs());
    ScheduleNextTick(run, now);
}
