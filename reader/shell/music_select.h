#pragma once
// The music buttons' names turned into calls of the module player.

#include <string>

// "Aus" stops the music; "mod1" and "mod2" start "mod1.mod" or "mod2.mod"
// on the Sound Blaster found now. Anything else does nothing.
void SelectMusic(const std::string& name);
