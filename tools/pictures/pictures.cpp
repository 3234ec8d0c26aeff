#include "tools/pictures/pictures.h"

#include "tools/pictures/picture_set.h"
#include "tools/writers/ilbm_writer.h"
#include "tools/writers/pcx_writer.h"

std::vector<GeneratedFile> MakePictureFiles() {
    std::vector<GeneratedFile> files;
    // hRes 640 and vRes 480 keep the menu loader in its own 640 x 480 mode.
    files.push_back({"KV8Menu.PCX", EncodePcx16(MakeMenuPicture(), 640, 480)});
    files.push_back({"kv8demo.000", EncodeIlbm(MakeDemoTitlePicture())});
    files.push_back({"kv8demo.002", EncodeIlbm(MakeDemoScrollerPicture())});
    files.push_back({"kv8demo.003", EncodeIlbm(MakeDemoCyclePicture())});
    files.push_back({"kv8troen.d", EncodeIlbm(MakeDemoGoodbyePicture())});
    return files;
}
