// The scroller of the second scene: four lines moved a pixel a step through
// a window of 15 characters, each step drawn, held and erased.
#include <string_view>

#include "demo/bitmap_font.h"
#include "demo/screen.h"
#include "platform/console/console.h"

namespace {
constexpr size_t kWindowChars = 15;
constexpr int16_t kWindowX = 186, kWindowY = 72;
constexpr int kStepsPerChar = 5;
constexpr uint8_t kScrollColour = 12;
constexpr uint32_t kStepDelayMs = 40;

// Each line starts with 15 spaces, so that the window is empty as it begins.
constexpr std::string_view kScrollLines[] = {
    "               KORVALIND IS GOOD FOR YOU! Willkommen zur 8. Ausgabe!",
    "               Diesmal mit einem Globetrottel-Megaspecial:     DIE TARVIER IN IRLAND!!! ...und viel, viel mehr! ",
    "               Hallo+Danke an: Pixelfuchs, Nachteule, Bitschubser, Zackbumm, Moosgummi, Kurbelwelle, "
    "Funkenflug, Laubfrosch",
    "               Spezial-Danke an: Tante Erna, Onkel Kuno, Frau Pimpernell, Herrn Wolkenstein,... ",
};
static_assert(kScrollLines[0].size() == 68 && kScrollLines[1].size() == 112);

// The text is drawn in the background colour to take it away again, which
// clears exactly its own pixels.
void ScrollStep(std::string_view shown, int16_t x) {
    DrawText(std::string(shown), x, kWindowY, kScrollColour);
    DelayMs(kStepDelayMs);
    WaitRetrace();
    DrawText(std::string(shown), x, kWindowY, 0);
}
}  // namespace

void RunScroller() {
    for (std::string_view line : kScrollLines) {
        for (size_t pos = 0; pos < line.size(); ++pos)
            for (int step = 1; step <= kStepsPerChar; ++step)
                ScrollStep(line.substr(pos, kWindowChars), static_cast<int16_t>(kWindowX - step));
    }
}
