/*
 * Turns the page's queued events into keyboard presses and releases, mouse driver moves and button
 * changes. PumpEvents drains the queue and stamps each event's wall time for the idle pacing. It
 * handles the events only when no script drives input. Button timing and typed keys that have come
 * due run after every drain, events or none. heldMake ties each release to its press by code name,
 * so the release sends the same make code the press did.
 */
#include "host/web/web_input.h"

#include "host/web/page_bridge.h"
#include "host/web/page_keys.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse/mouse.h"

namespace {

void KeyDown(WebRun& run, const PageEvent& event) {
    uint8_t make = PageMakeCode(event.code);
    if (make == 0) return;
    // A browser repeat overwrites the same entry, so a single release ends the key.
    run.heldMake[event.code] = make;
    // The browser's own repeat arrives as further presses, as the window's does.
    KeyboardPress(make, PageCharacter(event.key, event.modifiers));
}

void KeyUp(WebRun& run, const PageEvent& event) {
    auto held = run.heldMake.find(event.code);
    // A release with no recorded press, such as an unmapped key, is dropped.
    if (held == run.heldMake.end()) return;
    KeyboardRelease(held->second);
    run.heldMake.erase(held);
}

// Typed text goes in key by key, each when its time has come.
void TypeDueKeys(WebRun& run, uint64_t nowNs) {
    // QueueTypedText appends keys at non-decreasing times, so the front is the earliest one due.
    while (!run.typing.empty() && run.typing.front().atNs <= nowNs) {
        const TypedKey& key = run.typing.front();
        if (key.down)
            KeyboardPress(key.make, key.character);
        else
            KeyboardRelease(key.make);
        // The key is read through a reference, so it is used before being popped.
        run.typing.pop_front();
    }
}

// A key let go while the page had no focus never sends its release.
void ReleaseAllKeys(WebRun& run) {
    for (const auto& [code, make] : run.heldMake) KeyboardRelease(make);
    run.heldMake.clear();
}

void MouseMoved(WebRun& run, const PageEvent& event) {
    MousePointer now = MousePointerState();
    PageMove move{event.x, event.y, event.width, event.height, event.dx, event.dy, event.locked};
    // A locked pointer carries the driver's position on by deltas; a free one maps the absolute
    // canvas position.
    DriverPoint target = PointerTarget(run.pointer, move, {now.x, now.y}, MouseDriverRange());
    MouseHostMove(target.x, target.y);
}

void MouseButton(WebRun& run, const PageEvent& event) {
    HostButtonChange(run.buttons, event.button, event.kind == PageEventKind::MouseDown, MachineNowNs());
}

void Handle(WebRun& run, const PageEvent& event) {
    switch (event.kind) {
        case PageEventKind::KeyDown: KeyDown(run, event); break;
        case PageEventKind::KeyUp: KeyUp(run, event); break;
        case PageEventKind::MouseMove: MouseMoved(run, event); break;
        case PageEventKind::MouseDown:
        case PageEventKind::MouseUp: MouseButton(run, event); break;
        case PageEventKind::Blur: ReleaseAllKeys(run); break;
        // The keys are queued from the current machine time; the TypeDueKeys call at the end of
        // this pump sends those already due.
        case PageEventKind::Text: QueueTypedText(run.typing, event.key, MachineNowNs()); break;
        case PageEventKind::None: break;
    }
}

}  // namespace

void PumpEvents(WebRun& run) {
    PageEvent event;
    while (TakePageEvent(event)) {
        run.lastEventWallNs = PageWallNs();
        if (!run.scripted) Handle(run, event);  // a test's input is its script's alone
    }
    HostButtonsTick(run.buttons, MachineNowNs());
    TypeDueKeys(run, MachineNowNs());
}
