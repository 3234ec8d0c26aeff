#pragma once
#include <vector>

#include "tools/writers/indexed_image.h"

// Every picture file of the issue (PCX and IFF), encoded.
std::vector<GeneratedFile> MakePictureFiles();
