/*
 * Builds the article screen through the video BIOS: it selects page 0, sets mode 3, then loads and
 * activates 256 glyphs of 16 bytes each from articleFont. The font goes last because a mode set
 * brings back the adapter's built-in font. The table is placed in the program's data segment so
 * ES:BP can point at it.
 */
#include "reader/shell/article_text_mode.h"

#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/pc_numbers.h"
#include "platform/console/console.h"
#include "reader/shell/article_font.h"
#include "reader/shell/video_bios.h"

namespace {
constexpr uint16_t kSelectPageZero = ServiceAx(kVideoSelectPage, 0);
constexpr uint16_t kTextMode3 = ServiceAx(kVideoSetMode, 0x03);
constexpr uint16_t kLoadAndActivateUserFont = ServiceAx(kVideoCharacterSet, 0x10);
constexpr uint8_t kYellow = 14, kBlue = 1;
constexpr int kGlyphBytes = 16;

void VideoCall(Registers& regs) { Intr(kVideoService, regs); }
}  // namespace

void SetArticleTextMode() {
    SetTextColour(kYellow);
    SetTextBackground(kBlue);
    ClearScreen();
    Registers regs;
    regs.ax = kSelectPageZero;
    VideoCall(regs);
    regs = Registers{};
    regs.ax = kTextMode3;
    VideoCall(regs);
    regs = Registers{};
    regs.ax = kLoadAndActivateUserFont;
    regs.bx = kGlyphBytes << 8;  // BH bytes a glyph, BL block 0
    regs.cx = 256;
    regs.dx = 0;
    regs.es = ProgramDataSegment();
    regs.bp = PlaceProgramTable(ProgramTable::Font, articleFont, sizeof articleFont);
    VideoCall(regs);
}
