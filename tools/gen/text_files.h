#pragma once
// The texts: every article and the charts list, from the UTF-8
// content folder to DOS text files in code page 437.

#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/gen/gen_status.h"
#include "tools/writers/indexed_image.h"

// Every text file that the reader's menu opens, page 0 then page 1.
// clang-format off
inline constexpr std::string_view kMenuTextFiles[] = {
    "vorwuerg.bmt", "asm94.bmt",    "gb_mags.bmt",  "szene8.bmt",   "prolog.bmt",
    "asmk3.bmt",    "cdtest.bmt",   "stylus.bmt",   "hocus.bmt",    "codes.bmt",
    "pgp.bmt",      "riesen.bmt",   "new_gam.bmt",  "fido.bmt",     "point.bmt",
    "floppys.bmt",  "viren.bmt",    "gvg.bmt",      "lbrian.bmt",   "siedler.bmt",
    "segel.bmt",    "baschtl.bmt",  "bluff.bmt",    "schrott.bmt",  "etalk.bmt",
    "irland1.bmt",  "irland2.bmt",  "irland3.bmt",  "arschi8.bmt",  "tier.bmt",
    "tri.bmt",      "glashaus.bmt", "wien.bmt",     "tschech.bmt",  "e_wahl.bmt",
    "kino.bmt",     "legalize.bmt", "nosports.bmt", "expart.bmt",   "lotto.bmt",
    "dsav.bmt",     "dsa1.bmt",     "dsa2.bmt",     "lexi.bmt",     "arec.lst",
    "sammel.bmt",   "vor8.bmt",     "charts8.bmt",  "andere.bmt",   "anzis.bmt",
    "koch.bmt",     "wir1.bmt",
};
// clang-format on

// Converts every file of contentDir/articles and contentDir/charts.txt
// (written as "charts.txt"). A menu article or the charts list that is
// missing is an error naming it; so is a character a DOS text cannot hold.
// Articles the menu does not name are converted too and listed in
// notOnMenu, so that the caller can point them out.
GenStatus MakeTextFiles(const std::filesystem::path& contentDir, std::vector<GeneratedFile>& files,
                        std::vector<std::string>& notOnMenu);
