#pragma once
// The intro: the sound question, then the title with the dot logo, the
// scroller with its wipe, the landscape flight, the panning picture with
// its cycling colours and the closing picture, to music.

void RunDemo();
