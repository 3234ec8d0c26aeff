#include "host/web/page_pointer.h"

#include "host/live/display_layout.h"

namespace {

// One axis of a movement in driver steps; what is left of a step stays for
// the next movement, so that slow movements still arrive.
int Steps(int delta, int extent, int range, int& rest) {
    if (extent <= 0) return 0;
    long long scaled = static_cast<long long>(delta) * range + rest;
    long long steps = scaled / extent;
    rest = static_cast<int>(scaled - steps * extent);
    return static_cast<int>(steps);
}

}  // namespace

DriverPoint PointerTarget(PagePointer& pointer, const PageMove& move, DriverPoint current, MouseRange range) {
    if (move.locked)
        return {current.x + Steps(move.dx, move.width, range.width, pointer.restX),
                current.y + Steps(move.dy, move.height, range.height, pointer.restY)};
    return {WindowToDriver(move.x, 0, move.width, range.width), WindowToDriver(move.y, 0, move.height, range.height)};
}
