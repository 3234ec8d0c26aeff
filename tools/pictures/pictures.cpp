#include "tools/pictures/pictures.h"

std::vector<GeneratedFile> MakePictureFiles() { return {}; }
