#pragma once
#include <vector>

#include "tools/writers/indexed_image.h"

// The two modules, "mod1.mod" and "mod2.mod", encoded.
std::vector<GeneratedFile> MakeMusicFiles();
