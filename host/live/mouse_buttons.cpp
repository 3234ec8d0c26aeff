/*
 * Tracks each button and hands the mask to the mouse driver. A release that comes less than
 * kMinimumHoldNs after its press is held back until press plus hold, and HostButtonsTick has to be
 * called regularly to deliver it.
 */
#include "host/live/mouse_buttons.h"

#include "machine/mouse/mouse.h"

namespace {

// As long as the headless host holds a scripted click.
constexpr uint64_t kMinimumHoldNs = 50'000'000;

void ApplyDeferredRelease(HostButtons& buttons, uint16_t bits) {
    bits &= buttons.deferredRelease;
    if (!bits) return;
    buttons.deferredRelease &= static_cast<uint16_t>(~bits);
    buttons.held &= static_cast<uint16_t>(~bits);
    MouseHostButtons(buttons.held);
}

}  // namespace

void HostButtonChange(HostButtons& buttons, int index, bool pressed, uint64_t nowNs) {
    if (index < 0 || index > 2) return;
    uint16_t bit = static_cast<uint16_t>(1 << index);
    if (pressed) {
        // A new press of a button whose release is pending delivers that release first, so the
        // driver sees two clicks, not one long hold.
        ApplyDeferredRelease(buttons, bit);
        buttons.held |= bit;
        buttons.pressedAtNs[index] = nowNs;
    } else if (nowNs - buttons.pressedAtNs[index] < kMinimumHoldNs) {
        buttons.deferredRelease |= bit;
        buttons.deferredReleaseAtNs = buttons.pressedAtNs[index] + kMinimumHoldNs;
        return;
    } else {
        buttons.held &= static_cast<uint16_t>(~bit);
    }
    MouseHostButtons(buttons.held);
}

void HostButtonsTick(HostButtons& buttons, uint64_t nowNs) {
    if (buttons.deferredRelease && nowNs >= buttons.deferredReleaseAtNs)
        ApplyDeferredRelease(buttons, buttons.deferredRelease);
}
