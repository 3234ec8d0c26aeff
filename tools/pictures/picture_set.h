#pragma once
// Every picture of the issue as an indexed image, before it is encoded.

#include "tools/writers/indexed_image.h"

// The reader's menu background, 640 x 480, 16 colours.
IndexedImage MakeMenuPicture();

// Picture articles: 320 x 200 with 256 colours.
IndexedImage MakeFuturePcPicture();  // "Dein Compi in 3 Jahren..."
IndexedImage MakeForewordPicture();  // "Vorwort äh -bild"
IndexedImage MakeVeskPicture();      // "Vesk: Vesk"
IndexedImage MakeNoSportsPicture();  // "Ottar Fenk: No Sports"
IndexedImage MakeImprintPicture();   // "Impressum"
// Picture articles: 640 x 480 with 16 colours.
IndexedImage MakeForestPicture();   // "Lumbertaskin: Im Wald"
IndexedImage MakeNFactorPicture();  // "Grovalen: N-Factor"

// The intro's pictures, 320 x 200 with 256 colours.
IndexedImage MakeDemoTitlePicture();     // the group's name is built from its dot
IndexedImage MakeDemoScrollerPicture();  // the scroller window and the sliding lever
IndexedImage MakeDemoCyclePicture();     // colours 1-253 cycle while it pans
IndexedImage MakeDemoGoodbyePicture();   // the closing picture
