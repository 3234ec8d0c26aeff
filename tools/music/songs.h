#pragma once
// The two pieces of music, composed in code.

#include "tools/writers/mod_writer.h"

// "mod1.mod": upbeat, for the intro.
ModModule ComposeIntroSong();
// "mod2.mod": calm, for reading the magazine.
ModModule ComposeReadingSong();
