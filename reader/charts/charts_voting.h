#pragma once
// The charts voting dialog: the reader names up to five favourites per
// category with the mouse and saves them to a file whose name is typed.

// Expects colour text mode 3 with the console attribute at 1Eh and the
// screen cleared; leaves the screen as it found it. Reads "charts.txt".
void RunChartsVoting();
