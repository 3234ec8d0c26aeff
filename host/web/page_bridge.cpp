#include "host/web/page_bridge.h"

#include <emscripten.h>

#include <algorithm>

#include "host/web/web_host.h"

// clang-format off
EM_JS(int, JsTakeEvent, (int* fields, char* code, char* key, int textSize), {
    const event = kv8Page.queue.shift();
    if (!event) return 0;
    const values = [event.kind, event.x | 0, event.y | 0, event.width | 0, event.height | 0, event.dx | 0,
                    event.dy | 0, event.locked ? 1 : 0, event.button | 0, event.modifiers | 0];
    for (let i = 0; i < values.length; ++i) HEAP32[(fields >> 2) + i] = values[i];
    stringToUTF8(event.code || "", code, textSize);
    stringToUTF8(event.key || "", key, textSize);
    return 1;
});

EM_JS(void, JsShowFrame, (const uint8_t* rgba, int width, int height, int firstRow, int rows), {
    kv8Page.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, firstRow, rows);
});

EM_JS(void, JsProgramStarted, (const char* name), { kv8Page.programStarted(UTF8ToString(name)); });
EM_JS(void, JsEnded, (int exitCode, const char* message), { kv8Page.ended(exitCode, UTF8ToString(message)); });
EM_JS(int, JsSoundRate, (), { return kv8Page.soundRate | 0; });
EM_JS(double, JsSoundFramesTaken, (), { return kv8Page.soundTaken; });
EM_JS(void, JsPostSound, (const int16_t* frames, int count), {
    kv8Page.postSound(HEAP16.subarray(frames >> 1, (frames >> 1) + count * 2));
});
EM_JS(int, JsPaused, (), { return kv8Page.paused ? 1 : 0; });
EM_JS(void, JsDropSound, (int count), { kv8Page.dropSound(count); });
EM_JS(void, JsSoundActive, (int active), { kv8Page.soundActive(active !== 0); });
EM_JS(void, JsSaveShot, (const char* name), { kv8Page.saveShot(UTF8ToString(name)); });
EM_JS(void, JsSaveText, (const char* name, const char* text), {
    kv8Page.saveText(UTF8ToString(name), UTF8ToString(text));
});
// A sleep that the page's next event ends early, so that a key or a click
// need not wait for the end of a long sleep. Its result says which it was.
EM_JS(int, JsSleep, (int ms), {
    return Asyncify.handleSleep((wakeUp) => {
        const done = (early) => {
            clearTimeout(timer);
            kv8Page.wake = null;
            wakeUp(early ? 1 : 0);
        };
        const timer = setTimeout(() => done(false), ms);
        kv8Page.wake = () => done(true);
    });
});
// clang-format on

bool TakePageEvent(PageEvent& event) {
    constexpr int kTextSize = 256;  // a key name, or text from the device's keyboard
    int fields[10] = {};
    char code[kTextSize] = {}, key[kTextSize] = {};
    if (!JsTakeEvent(fields, code, key, kTextSize)) return false;
    event.kind = static_cast<PageEventKind>(fields[0]);
    event.x = fields[1];
    event.y = fields[2];
    event.width = fields[3];
    event.height = fields[4];
    event.dx = fields[5];
    event.dy = fields[6];
    event.locked = fields[7] != 0;
    event.button = fields[8];
    event.modifiers = fields[9];
    event.code = code;
    event.key = key;
    return true;
}

void PageShowFrame(const uint8_t* rgba, int width, int height, int firstRow, int rows) {
    JsShowFrame(rgba, width, height, firstRow, rows);
}
void PageProgramStarted(const std::string& name) { JsProgramStarted(name.c_str()); }
void PageEnded(int exitCode, const std::string& message) { JsEnded(exitCode, message.c_str()); }
int PageSoundRate() { return JsSoundRate(); }
uint64_t PageSoundFramesTaken() { return static_cast<uint64_t>(std::max(0.0, JsSoundFramesTaken())); }
void PagePostSound(const int16_t* frames, size_t count) { JsPostSound(frames, static_cast<int>(count)); }
void PageDropSound(size_t count) { JsDropSound(static_cast<int>(count)); }
void PageSoundActive(bool active) { JsSoundActive(active ? 1 : 0); }
void PageSaveShot(const std::string& name) { JsSaveShot(name.c_str()); }
void PageSaveText(const std::string& name, const std::string& text) { JsSaveText(name.c_str(), text.c_str()); }
bool PageYield(uint32_t ms) { return JsSleep(static_cast<int>(ms)) != 0; }
bool PagePaused() { return JsPaused() != 0; }
uint64_t PageWallNs() { return static_cast<uint64_t>(emscripten_get_now() * 1e6); }

// The page's tests read the machine's time as a program would: the BIOS's
// tick count, 0 while no machine runs.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t kv8BiosTicks() { return WebBiosTicks(); }
// And the picture as a script's shot has it, without the driver's pointer,
// to compare with the headless host's; the next frame brings the pointer back.
extern "C" EMSCRIPTEN_KEEPALIVE void kv8ShowWithoutPointer() { WebShowWithoutPointer(); }
