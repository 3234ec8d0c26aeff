#pragma once
// The picture loader of the menu and of the picture articles: starts the
// graphics library, switches to the BIOS mode the picture's header asks
// for, loads its palette and decodes it straight into video memory. It
// waits for no key and restores no mode.

#include <string>

// A name without "." gets ".PCX". A missing or damaged file ends the
// program with a German message and exit code 1.
void ShowPcx256(std::string fileName);
