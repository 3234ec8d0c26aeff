#pragma once
// The 16-colour picture viewer with its own adapter detection.

#include <string>

// Not built yet: it shows nothing and returns at once, so that its menu
// entries lead straight back to the menu.
void ShowPcx16(const std::string& fileName);
