#include "tools/pictures/pictures.h"

#include "tools/pictures/picture_set.h"
#include "tools/writers/ilbm_writer.h"
#include "tools/writers/pcx_writer.h"

namespace {

// hRes 640 and vRes 480 name the 640 x 480 mode: the menu loader then keeps
// the graphics library's own mode instead of switching to another one.
constexpr uint16_t kFullHRes = 640;
constexpr uint16_t kFullVRes = 480;

}  // namespace

std::vector<GeneratedFile> MakePictureFiles() {
    return {
        {"KV8Menu.PCX", EncodePcx16(MakeMenuPicture(), kFullHRes, kFullVRes)},
        {"wozu.pcx", EncodePcx256(MakeFuturePcPicture())},
        {"artwork8.pcx", EncodePcx256(MakeForewordPicture())},
        {"vesk.pcx", EncodePcx256(MakeVeskPicture())},
        {"nosports.pcx", EncodePcx256(MakeNoSportsPicture())},
        {"kv8impr.pcx", EncodePcx256(MakeImprintPicture())},
        {"imwald.pcx", EncodePcx16(MakeForestPicture(), kFullHRes, kFullVRes)},
        {"art1.pcx", EncodePcx16(MakeNFactorPicture(), kFullHRes, kFullVRes)},
        {"kv8demo.000", EncodeIlbm(MakeDemoTitlePicture())},
        {"kv8demo.002", EncodeIlbm(MakeDemoScrollerPicture())},
        {"kv8demo.003", EncodeIlbm(MakeDemoCyclePicture())},
        {"kv8troen.d", EncodeIlbm(MakeDemoGoodbyePicture())},
    };
}
