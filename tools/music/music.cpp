#include "tools/music/music.h"

std::vector<GeneratedFile> MakeMusicFiles() { return {}; }
