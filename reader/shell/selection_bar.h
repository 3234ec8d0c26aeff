#pragma once
// The keyboard's way through the menu: an exclusive-or bar over the title
// of one slot, moved with the cursor keys; Page Up/Down turn the page and
// Enter puts the pointer on the slot so that the mouse path opens it.

#include <cstdint>

extern int16_t barRow;     // 0 to 20
extern int16_t barColumn;  // 0 or 1

// Toggles the bar at its place: a second call removes it.
void DrawSelectionBar();
// Shows the other page with the bar on its first slot.
void TogglePage();
// True while the keyboard port shows a key down; empties the BIOS
// keyboard buffer at that moment.
bool KeyIsDown();
// Takes at most one key and acts on it; true exactly for Enter.
bool HandleMenuKey();
