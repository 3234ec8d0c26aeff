#pragma once
// What the host asks of the browser; the other side is page/page.js. The
// page queues its events while the program sleeps, and the host takes them
// at its next tick, so that input reaches the machine only at safe points.

#include <cstddef>
#include <cstdint>
#include <string>

enum class PageEventKind { None, KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Blur, Text };

struct PageEvent {
    PageEventKind kind = PageEventKind::None;
    int x = 0, y = 0, width = 0, height = 0;  // mouse: device pixels over the canvas
    int dx = 0, dy = 0;                       // mouse: the movement
    bool locked = false;                      // mouse: the pointer is captured
    int button = 0;                           // 0 left, 1 right, 2 middle
    int modifiers = 0;                        // keys: kPage… bits
    std::string code, key;                    // keys: KeyboardEvent.code and .key; text: key, UTF-8
};

// False when no event waits.
bool TakePageEvent(PageEvent& event);

// rows rows of RGBA pixels from firstRow on, into the canvas of the given size.
void PageShowFrame(const uint8_t* rgba, int width, int height, int firstRow, int rows);
void PageProgramStarted(const std::string& name);
void PageEnded(int exitCode, const std::string& message);

// The sound: the output's rate, 0 until the browser lets it start (at the
// first key or click); the frames it has played; more interleaved frames.
int PageSoundRate();
uint64_t PageSoundFramesTaken();
void PagePostSound(const int16_t* frames, size_t count);
// The oldest count frames the page holds go unplayed (and count as played).
void PageDropSound(size_t count);
// The audio graph runs only while the program sounds.
void PageSoundActive(bool active);

// A scripted run's dumps go to the page's results: the canvas as it is,
// or a text.
void PageSaveShot(const std::string& name);
void PageSaveText(const std::string& name, const std::string& text);

// Gives the browser the thread for ms milliseconds (0: just a turn); true
// when an event of the page ended it early.
bool PageYield(uint32_t ms);
// The person paused the page (the bar's button): the machine waits.
bool PagePaused();
uint64_t PageWallNs();
