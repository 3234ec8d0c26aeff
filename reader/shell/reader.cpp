/*
 * Starts the reader on page 0 and loops forever; a pass acts only when the left button alone is
 * held inside the menu area or HandleMenuKey returns true. It then reads the pointer, opens the
 * slot under it and offers the same point to the buttons. QuitReader stops the music, shuts
 * graphics down, returns to text mode and exits with code 0.
 */
#include "reader/shell/reader.h"

#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"
#include "music/mod_player.h"
#include "platform/console/console.h"
#include "platform/graph/graph.h"
#include "reader/charts/dialog_kit.h"
#include "reader/shell/buttons.h"
#include "reader/shell/menu_pages.h"
#include "reader/shell/mouse_services.h"
#include "reader/shell/pcx256.h"
#include "reader/shell/selection_bar.h"
#include "reader/viewers/text_lister.h"

namespace {

int16_t mouseX = 0;
int16_t mouseY = 0;
[[maybe_unused]] const bool mouseXKept = RegisterProgramState(mouseX);
[[maybe_unused]] const bool mouseYKept = RegisterProgramState(mouseY);

// The menu area that answers the left button alone.
constexpr int16_t kClickLeft = 0, kClickTop = 180, kClickRight = 630, kClickBottom = 460;
constexpr uint16_t kLeftButtonAlone = 1;

void StartReader() {
    InitConsole();
    InitModPlayer();
    InitDialogKit();
    // Page and bar position are reset before RedrawMenu, which draws the page in menuPage.
    menuPage = 0;
    barRow = 0;
    barColumn = 0;
    RedrawMenu();
}

void OpenSlot(const MenuSlot& slot) {
    switch (slot.viewer) {
        case ViewerKind::TextArticle: ShowTextArticle(slot.fileName); break;
        case ViewerKind::Picture256: ShowPcx256Article(slot.fileName); break;
        case ViewerKind::Picture16: ShowPcx16Article(slot.fileName); break;
        case ViewerKind::QuitEntry: QuitReader();
    }
}

// A held button is acted on once per pass: the loop looks at the button
// state, not at presses and releases.
void MainLoopPass() {
    // A key that triggers a pass still uses the pointer's current position; X and Y come from two
    // separate driver calls.
    if (!ClickInRect(kClickLeft, kClickTop, kClickRight, kClickBottom, kLeftButtonAlone) && !HandleMenuKey()) return;
    mouseX = MouseX();
    mouseY = MouseY();
    if (const MenuSlot* slot = FindSlotAt(menuPage, mouseX, mouseY)) OpenSlot(*slot);
    RunButtonAt(mouseX, mouseY);
}

}  // namespace

void RunReader() {
    StartReader();
    for (;;) MainLoopPass();
}

void QuitReader() {
    StopModule();
    GraphShutDown();
    ConsoleTextMode();
    StopProgram(0);
}
