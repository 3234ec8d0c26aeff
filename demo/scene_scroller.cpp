// Scene 2: the second picture, an object that slides down to open the
// scroller's window and back, and the box wipe.
#include "demo/bitmap_font.h"
#include "demo/iff_picture.h"
#include "demo/scenes.h"
#include "demo/screen.h"
#include "platform/console/console.h"

namespace {
constexpr int kObjectSlot = 1;
constexpr int16_t kObjectX = 267, kObjectTop = 70;
constexpr int kSlideSteps = 8;
constexpr uint32_t kSlideDelayMs = 100;

// Copied, not moved: each copy leaves the row above it behind.
void SlideObject(int k) {
    WaitRetrace();
    PutBlock(kObjectX, static_cast<int16_t>(kObjectTop + k), kObjectSlot);
    DelayMs(kSlideDelayMs);
}

// i / 1.6 in whole pixels, halves away from zero, for i >= 0.
int16_t RoundedSixteenths(int i) { return static_cast<int16_t>((5 * i + 4) / 8); }
}  // namespace

void ShowScrollerScene() {
    ShowIffPicture("kv8demo.002", true, true);
    DelayMs(1000);
    GrabBlock(267, 71, 284, 84, kObjectSlot);
    for (int k = 1; k <= kSlideSteps; ++k) SlideObject(k);
    LoadFont("5x6.fon");
    RunScroller();
    for (int k = kSlideSteps; k >= 1; --k) SlideObject(k);
    DelayMs(1000);
    BoxWipe(4);
}

// The outer rectangles reach a pixel past the screen; they land where the
// 16-bit offsets put them in the video window.
void BoxWipe(uint8_t colour) {
    constexpr int kSteps = 160;
    constexpr uint32_t kStepDelayMs = 10;
    for (int i = 0; i <= kSteps; ++i) {
        const int16_t y0 = RoundedSixteenths(i);
        const auto y1 = static_cast<int16_t>((8 * 200 - 5 * i + 4) / 8);  // 200 - i / 1.6, rounded the same way
        const auto x = static_cast<int16_t>(i);
        DelayMs(kStepDelayMs);
        DrawRect(x, y0, static_cast<int16_t>(320 - i), y1, colour);
        DrawRect(static_cast<int16_t>(x - 1), static_cast<int16_t>(y0 - 1), static_cast<int16_t>(321 - i),
                 static_cast<int16_t>(y1 + 1), 0);
    }
    DrawRect(158, 99, 159, 100, 0);
}
