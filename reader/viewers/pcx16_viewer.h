#pragma once
// The 16-colour picture viewer with its own adapter detection: VGA, EGA
// or a monochrome graphics card, whichever the machine has.

#include <string>

// Shows the picture full screen, waits for a key and puts the video mode
// of the entry back. Failures end the program with a German message and
// exit code 1 (or the run time's error stop).
void ShowPcx16(const std::string& fileName);
