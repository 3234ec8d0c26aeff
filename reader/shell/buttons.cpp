/*
 * Runs the menu's buttons. RunButtonAt takes a pointer position inside the strip at y 182 to 205,
 * finds the button whose x range holds it, and calls that button's action with its frame. Each
 * action draws the frame pressed, does its work, then draws it released. Pressing hides the
 * pointer and stores the draw colour and the colour outside the frame's top left in two shared
 * fields. Releasing reads those fields back and shows the pointer, so each press must be followed
 * by exactly one release.
 */
#include "reader/shell/buttons.h"

#include "machine/runtime/program_state.h"
#include "platform/console/console.h"
#include "platform/graph/graph.h"
#include "reader/charts/charts_voting.h"
#include "reader/shell/article_text_mode.h"
#include "reader/shell/menu_pages.h"
#include "reader/shell/mouse_services.h"
#include "reader/shell/music_select.h"
#include "reader/shell/reader.h"
#include "reader/shell/selection_bar.h"

namespace {

int frameSavedColour = 0;  // the drawing colour before the press, put back at the release
int frameLightColour = 0;  // the picture's colour above left of the pressed button
[[maybe_unused]] const bool frameSavedColourKept = RegisterProgramState(frameSavedColour);
[[maybe_unused]] const bool frameLightColourKept = RegisterProgramState(frameLightColour);

constexpr int kDarkEdgeColour = 7;
constexpr int kPressDelayMs = 100;

struct Frame {
    int16_t x1, y1, x2, y2;
};

struct Button {
    int16_t hitLeft, hitRight;
    Frame frame;
    void (*action)(const Frame& frame);
};

void Press(const Frame& f) { DrawButtonPressed(f.x1, f.y1, f.x2, f.y2); }
void Release(const Frame& f) { DrawButtonReleased(f.x1, f.y1, f.x2, f.y2); }

void QuitButton(const Frame& f) {
    Press(f);
    // The pauses keep the pressed look on screen long enough to be seen before the reader quits.
    DelayMs(kPressDelayMs);
    Release(f);
    DelayMs(kPressDelayMs);
    QuitReader();
}

void TurnPageButton(const Frame& f) {
    Press(f);
    TogglePage();
    Release(f);
}

// Straight from the menu's graphics mode into the text screen; the music
// plays on through the dialog.
void ChartsButton(const Frame& f) {
    Press(f);
    SetArticleTextMode();
    RunChartsVoting();
    RedrawMenu();
    // Released only after the menu is rebuilt, so the edges are drawn on the new menu picture,
    // using the colours saved at the press.
    Release(f);
}

void MusicButton(const Frame& f, const char* music) {
    Press(f);
    DelayMs(kPressDelayMs);
    SelectMusic(music);
    Release(f);
}

void MusicOffButton(const Frame& f) { MusicButton(f, "Aus"); }
void Music1Button(const Frame& f) { MusicButton(f, "mod1"); }
void Music2Button(const Frame& f) { MusicButton(f, "mod2"); }

constexpr int16_t kButtonTop = 182, kButtonBottom = 205;

// Hit ranges are checked in this order, and the first match acts.
constexpr Button kButtons[] = {
    {1, 65, {3, 184, 64, 206}, QuitButton},         {70, 307, {69, 184, 306, 206}, TurnPageButton},
    {312, 484, {311, 184, 483, 206}, ChartsButton}, {489, 583, {488, 184, 582, 206}, MusicOffButton},
    {588, 610, {587, 184, 609, 206}, Music1Button}, {615, 636, {614, 184, 635, 206}, Music2Button},
};

}  // namespace

void DrawButtonPressed(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    HideMousePointer();
    frameSavedColour = DrawColour();
    // The pixel just outside the top left corner is kept so that release can give the upper and
    // left edges back.
    frameLightColour = ReadPixel(x1 - 1, y1 - 1);
    // The top and left edges take the colour just past the bottom right corner, and the bottom and
    // right edges take colour 7, so the button looks sunk.
    SetDrawColour(ReadPixel(x2 + 1, y2 + 1));
    DrawLine(x1, y1, x2, y1);
    DrawLine(x1 - 1, y1 - 1, x2 + 1, y1 - 1);
    DrawLine(x1, y1, x1, y2);
    DrawLine(x1 - 1, y1, x1 - 1, y2 + 1);
    SetDrawColour(kDarkEdgeColour);
    DrawLine(x1 - 1, y2 + 2, x2 + 1, y2 + 2);
    DrawLine(x1, y2 + 1, x2 + 1, y2 + 1);
    DrawLine(x2, y1 + 1, x2, y2);
    DrawLine(x2 + 1, y1, x2 + 1, y2 + 1);
}

void DrawButtonReleased(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Top and left edges go back to the kept outside colour, and the bottom and right edges to
    // colour 0, before the draw colour from before the press returns.
    SetDrawColour(frameLightColour);
    DrawLine(x1, y1, x2, y1);
    DrawLine(x1 - 1, y1 - 1, x2 + 1, y1 - 1);
    DrawLine(x1, y1 + 1, x1, y2);
    DrawLine(x1 - 1, y1, x1 - 1, y2 + 1);
    SetDrawColour(0);
    DrawLine(x1, y2 + 1, x2, y2 + 1);
    DrawLine(x1 - 1, y2 + 2, x2 + 1, y2 + 2);
    DrawLine(x2, y1 + 1, x2, y2);
    DrawLine(x2 + 1, y1, x2 + 1, y2 + 1);
    SetDrawColour(frameSavedColour);
    ShowMousePointer();
}

bool RunButtonAt(int16_t x, int16_t y) {
    // Example: x 600, y 190 falls in 588 to 610 and runs Music1Button. x 67, between two buttons,
    // runs nothing and gives false.
    if (y < kButtonTop || y > kButtonBottom) return false;
    for (const Button& button : kButtons) {
        if (x >= button.hitLeft && x <= button.hitRight) {
            button.action(button.frame);
            return true;
        }
    }
    return false;
}
