#pragma once
// The demo's full-screen pictures: IFF ILBM files of 320 x 200 pixels in 8
// bit planes with 256 colours, decoded straight into mode 13h. The palette
// is black while a picture is decoded, so it appears whole when its colours
// are set.

#include <string>

// A missing file is an error stop (2); a file that lacks one of the tags
// FORM, ILBM, BMHD, CMAP and BODY leaves the screen black.
void ShowIffPicture(const std::string& fileName, bool setPalette, bool drawPicture);
