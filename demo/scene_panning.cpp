// Scene 4, the picture that pans while its colours cycle, and the closing
// picture.
#include "demo/iff_picture.h"
#include "demo/scenes.h"
#include "demo/screen.h"
#include "platform/console/console.h"

namespace {
constexpr int kPanFrames = 160;  // 80 display-start steps of 4 pixels, one every second frame
}  // namespace

// The key test follows the frame, so one frame is always shown.
void ShowPanningScene() {
    SetVideoMode(kMode13);
    ShowIffPicture("kv8demo.003", true, true);
    int i = 0;
    do {
        if (++i == kPanFrames) i = 0;
        WaitRetrace();
        if (i % 2 == 0) SetDisplayStart(static_cast<uint16_t>(i / 2));
        CycleColours();
    } while (!KeyPressed());
    ReadKey();
    SetVideoMode(kMode13);
}

void ShowClosingPicture() {
    ShowIffPicture("kv8troen.d", true, true);
    ReadKey();
}
