/*
 * Turns SDL events into machine input. PumpEvents drains the queue and sends each event on: keys
 * go through the key pairing, which matches presses with their text, mouse motion and buttons go
 * to the mouse driver in picture coordinates, and window events set flags in WindowRun. Alt+Enter
 * and Ctrl+F5 stay with the host. heldMake and swallowed remember, per scancode, what each key's
 * press did, so that its release matches. FollowSetPosition mirrors the program's pointer moves,
 * and EndScreenEvent serves the wait after the program has ended.
 */
#include "host/sdl/window_input.h"

#include "host/sdl/key_map.h"
#include "host/sdl/screenshot.h"
#include "host/sdl/window_display.h"
#include "machine/keyboard/keyboard.h"
#include "machine/mouse/mouse.h"

namespace {

// The pairing's outlet: every press and release it lets through reaches the machine's keyboard
// through these two.
const KeyOutput kMachineKeys{KeyboardPress, KeyboardRelease};

enum class HostKey { None, Fullscreen, Screenshot };

HostKey HostKeyOf(const SDL_KeyboardEvent& key) {
    SDL_Scancode code = key.keysym.scancode;
    // Either Alt with Return or with keypad Enter; repeats also match, and callers filter them
    // out.
    if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT))
        return HostKey::Fullscreen;
    if (code == SDL_SCANCODE_F5 && (key.keysym.mod & KMOD_CTRL)) return HostKey::Screenshot;
    return HostKey::None;
}

void DoHostKey(WindowRun& run, HostKey key) {
    if (key == HostKey::Fullscreen) ToggleFullscreen(run);
    // The shot is named with the machine time of the picture now on the screen.
    if (key == HostKey::Screenshot) TakeScreenshot(run.programName, run.frameTimeNs);
}

// Whether the host's layout may type a character with this key; the press
// then waits for its text. Ctrl and left Alt make the BIOS decide alone.
bool MayType(const SDL_Keysym& keysym) {
    if (keysym.mod & (KMOD_CTRL | KMOD_LALT)) return false;
    // An ordinary keycode types unless it is a control character or Delete: 'a' (0x61) types,
    // while Tab (0x09) and Backspace (0x08) do not.
    if (!(keysym.sym & SDLK_SCANCODE_MASK)) return keysym.sym >= 0x20 && keysym.sym != 0x7F;
    switch (keysym.scancode) {
        case SDL_SCANCODE_KP_DIVIDE:
        case SDL_SCANCODE_KP_MULTIPLY:
        case SDL_SCANCODE_KP_MINUS:
        case SDL_SCANCODE_KP_PLUS: return true;
        default: break;
    }
    // Keypad digits and the keypad period type only while Num Lock is on.
    bool numberPad = (keysym.scancode >= SDL_SCANCODE_KP_1 && keysym.scancode <= SDL_SCANCODE_KP_0) ||
                     keysym.scancode == SDL_SCANCODE_KP_PERIOD;
    return numberPad && (keysym.mod & KMOD_NUM);
}

void KeyDown(WindowRun& run, const SDL_KeyboardEvent& key) {
    SDL_Scancode code = key.keysym.scancode;
    // Guards the indexing of the per-scancode arrays.
    if (code < 0 || code >= SDL_NUM_SCANCODES) return;
    HostKey hostKey = HostKeyOf(key);
    // A key stays swallowed from a host combination until its release, so its repeats never reach
    // the machine, even after Alt is let go.
    if (hostKey != HostKey::None || run.swallowed[code]) {
        // Repeats do not act again, so holding Alt+Enter toggles only once.
        if (hostKey != HostKey::None && !key.repeat) DoHostKey(run, hostKey);
        run.swallowed[code] = true;
        return;
    }
    uint8_t make = PcMakeCode(code);
    // A key with no PC code is dropped. The flush first settles any press that is still waiting
    // for its text.
    if (make == 0) {
        PairFlush(run.pairing, kMachineKeys);  // its text, if any, belongs to no PC key
        return;
    }
    // KeyUp releases only what was pressed; a swallowed or unmapped key has 0 here.
    run.heldMake[code] = make;
    // The wait for text is measured in wall time, not machine time.
    PairKeyDown(run.pairing, make, MayType(key.keysym), WallNowNs(), kMachineKeys);
}

void KeyUp(WindowRun& run, const SDL_KeyboardEvent& key) {
    SDL_Scancode code = key.keysym.scancode;
    if (code < 0 || code >= SDL_NUM_SCANCODES) return;
    // The release of a swallowed key is eaten too, and its mark is cleared for the next press.
    if (run.swallowed[code]) {
        run.swallowed[code] = false;
        return;
    }
    uint8_t make = run.heldMake[code];
    if (make == 0) return;
    run.heldMake[code] = 0;
    PairKeyUp(run.pairing, make, kMachineKeys);
}

// A key let go while another window had the focus never sends its release
// here; the program must not see it held for ever.
void ReleaseAllKeys(WindowRun& run) {
    PairFlush(run.pairing, kMachineKeys);
    // Both marks are cleared, so a host combination left half done when the focus went cannot
    // swallow the next press.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        if (run.heldMake[code]) KeyboardRelease(run.heldMake[code]);
        run.heldMake[code] = 0;
        run.swallowed[code] = false;
    }
}

void MouseMoved(WindowRun& run, int x, int y) {
    PictureRect area = PictureArea(run);
    MouseRange range = MouseDriverRange();
    // Window pixels are mapped through the picture's rectangle, since the picture need not fill
    // the window.
    MouseHostMove(WindowToDriver(x, area.x, area.width, range.width),
                  WindowToDriver(y, area.y, area.height, range.height));
}

void MouseButton(WindowRun& run, const SDL_MouseButtonEvent& button) {
    int index = button.button == SDL_BUTTON_LEFT     ? 0
                : button.button == SDL_BUTTON_RIGHT  ? 1
                : button.button == SDL_BUTTON_MIDDLE ? 2
                                                     : -1;
    // Buttons other than the three pass as -1; unlike keys, they are timed in machine time.
    HostButtonChange(run.buttons, index, button.state == SDL_PRESSED, MachineNowNs());
}

void WindowEvent(WindowRun& run, const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        // The next frame is then shown even if the picture did not change.
        case SDL_WINDOWEVENT_SIZE_CHANGED: run.presentNeeded = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: ReleaseAllKeys(run); break;
        case SDL_WINDOWEVENT_CLOSE: run.closeRequested = true; break;
        default: break;
    }
}

}  // namespace

void PumpEvents(WindowRun& run) {
    SDL_Event event;
    // When the last wait found the queue empty, this skips asking the display server at all.
    while (run.eventsWaiting && SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: run.closeRequested = true; break;
            case SDL_KEYDOWN: KeyDown(run, event.key); break;
            case SDL_KEYUP: KeyUp(run, event.key); break;
            case SDL_TEXTINPUT: PairText(run.pairing, event.text.text, kMachineKeys); break;
            case SDL_MOUSEMOTION: MouseMoved(run, event.motion.x, event.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: MouseButton(run, event.button); break;
            case SDL_WINDOWEVENT: WindowEvent(run, event.window); break;
            default: break;
        }
    }
    // This runs every tick, event or not, so a press held back for its text is let go once its
    // wait has run out.
    PairExpire(run.pairing, WallNowNs(), kMachineKeys);
    HostButtonsTick(run.buttons, MachineNowNs());
}

void FollowSetPosition(WindowRun& run) {
    uint32_t count = MouseSetPositionCount();
    // An unchanged count means the program has not set the position since the last look; only its
    // latest position is followed.
    if (count == run.setPositionsSeen) return;
    run.setPositionsSeen = count;
    // Only a pointer that is over the window is ours to move.
    if (SDL_GetMouseFocus() != run.window) return;
    PictureRect area = PictureArea(run);
    MouseRange range = MouseDriverRange();
    MousePointer pointer = MousePointerState();
    SDL_WarpMouseInWindow(run.window, DriverToWindow(pointer.x, area.x, area.width, range.width),
                          DriverToWindow(pointer.y, area.y, area.height, range.height));
}

bool EndScreenEvent(WindowRun& run, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                PresentAgain(run);
            return false;
        case SDL_KEYDOWN: {
            HostKey hostKey = HostKeyOf(event.key);
            if (hostKey != HostKey::None) {
                if (!event.key.repeat) DoHostKey(run, hostKey);
                // Switching full screen resizes the window, so the picture is shown again.
                if (hostKey == HostKey::Fullscreen) PresentAgain(run);
                return false;
            }
            SDL_Keycode sym = event.key.keysym.sym;
            // Modifiers pressed alone, and repeats, do not end the wait, so reaching for Alt+Enter
            // cannot dismiss the screen.
            bool modifierAlone = sym == SDLK_LCTRL || sym == SDLK_RCTRL || sym == SDLK_LALT || sym == SDLK_RALT ||
                                 sym == SDLK_LSHIFT || sym == SDLK_RSHIFT || sym == SDLK_MODE;
            return !modifierAlone && !event.key.repeat;
        }
        default: return false;
    }
}
