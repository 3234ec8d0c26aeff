// Where the beam is at a machine time. Frames run back to back from time
// zero at the current mode's refresh; the vertical retrace is the sync
// pulse of a couple of lines after the picture, and "display disabled"
// covers both blanking intervals, as input status 1 reports them.

#include "machine/vga/vga.h"
#include "machine/vga/vga_state.h"

using Wide = unsigned __int128;

static constexpr uint64_t kPicoPerMilli = 1'000'000'000'000ull;  // ns * mHz -> frames
static constexpr uint32_t kVisiblePartOfLine = 800;              // per mille: 640 of 800 dots, 720 of 900

struct ScanPosition {
    uint64_t frame;
    uint32_t line;
    uint32_t perMilleOfLine;
};

static ScanPosition PositionAt(uint64_t timeNs) {
    const DisplayTiming& t = Vga().timing;
    Wide scaled = static_cast<Wide>(timeNs) * t.refreshMilliHz * t.totalLines;
    auto lines = static_cast<uint64_t>(scaled / kPicoPerMilli);
    auto rest = static_cast<uint64_t>(scaled % kPicoPerMilli);
    return {lines / t.totalLines, static_cast<uint32_t>(lines % t.totalLines),
            static_cast<uint32_t>(rest / (kPicoPerMilli / 1000))};
}

// The first moment at which the absolute line count reaches lines.
static uint64_t LineStartNs(uint64_t lines) {
    const DisplayTiming& t = Vga().timing;
    Wide divisor = static_cast<Wide>(t.refreshMilliHz) * t.totalLines;
    Wide scaled = static_cast<Wide>(lines) * kPicoPerMilli;
    return static_cast<uint64_t>((scaled + divisor - 1) / divisor);
}

uint64_t FrameNumber(uint64_t timeNs) { return PositionAt(timeNs).frame; }

uint64_t VgaFrameNumber(uint64_t timeNs) { return FrameNumber(timeNs); }

uint32_t VgaRefreshMilliHz() { return Vga().timing.refreshMilliHz; }

bool VgaInVerticalRetrace(uint64_t timeNs) {
    const DisplayTiming& t = Vga().timing;
    uint32_t line = PositionAt(timeNs).line;
    return line >= t.retraceLine && line < t.retraceLine + t.retraceLines;
}

uint64_t VgaNextRetraceStartNs(uint64_t timeNs) {
    const DisplayTiming& t = Vga().timing;
    uint64_t line = PositionAt(timeNs).frame * t.totalLines + t.retraceLine;
    uint64_t start = LineStartNs(line);
    if (start <= timeNs) start = LineStartNs(line + t.totalLines);
    return start;
}

uint8_t InputStatus1(uint64_t timeNs) {
    const DisplayTiming& t = Vga().timing;
    ScanPosition at = PositionAt(timeNs);
    uint8_t status = 0;
    if (at.line >= t.visibleLines || at.perMilleOfLine >= kVisiblePartOfLine) status |= kStatusDisplayDisabled;
    if (at.line >= t.retraceLine && at.line < t.retraceLine + t.retraceLines) status |= kStatusVerticalRetrace;
    return status;
}
