#pragma once
// The scenes of the intro, in the order they run.

#include <cstdint>

void ShowTitleScene();      // the dot logo and "presents"
void ShowScrollerScene();   // the slide, the scroller and the box wipe
void ShowPanningScene();    // until a key, after at least one frame
void ShowClosingPicture();  // until a key

// A frame shrinking from the screen's border to its centre, black behind it.
void BoxWipe(uint8_t colour);
