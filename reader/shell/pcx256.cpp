// Header, palette and mode of a picture; the decoding is in pcx256_decode.cpp.
#include "reader/shell/pcx256.h"

#include "common/cp437.h"
#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/pc_numbers.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"
#include "platform/console/console.h"
#include "platform/graph/graph.h"
#include "reader/shell/pcx256_state.h"
#include "reader/shell/video_bios.h"

Pcx256Loader pcx;
[[maybe_unused]] static const bool pcxKept = RegisterProgramState(pcx);

namespace {

constexpr uint16_t kSetAllPaletteRegisters = ServiceAx(kVideoPalette, 0x02);
constexpr uint16_t kSetDacBlock = ServiceAx(kVideoPalette, 0x12);

constexpr uint8_t kMode640x480Mono = 0x11;
constexpr uint8_t kMode640x350 = 0x10;
constexpr uint8_t kMode320x200x16 = 0x0D;
constexpr uint8_t kMode320x200x256 = 0x13;

// A file too short to hold the marker and the palette fails its seek: the
// run time's I/O-error stop, before anything is shown.
void ReadPalette256(int32_t fileSize) {
    SeekFile(pcx.file, fileSize - 1 - kPcxPaletteBytes);
    uint8_t marker = 0;
    BlockRead(pcx.file, &marker, 1);
    if (marker == kPcxPaletteMarker) BlockRead(pcx.file, pcx.palette256, kPcxPaletteBytes);
}

// A line, plus the longest run that may pass its end, must fit the line
// buffer; and the planar copy knows at most the four planes of the VGA.
bool LayoutFits(const PcxHeader& h) {
    int32_t lineBytes = static_cast<int32_t>(h.nPlanes) * h.bytesPerLine;
    return h.nPlanes >= 1 && h.nPlanes <= 4 && lineBytes + kPcxLongestRun <= kPcxBufferBytes;
}

void ReadPcxHeader(const std::string& name) {
    if (!TryOpenFile(pcx.file, name)) PcxFailure("Lesefehler in Datei: ");
    int32_t fileSize = FileSize(pcx.file);
    // A file shorter than its header is the run time's read-past-end stop.
    uint8_t bytes[kPcxHeaderBytes];
    BlockRead(pcx.file, bytes, kPcxHeaderBytes);
    pcx.header = ParsePcxHeader(bytes);
    const PcxHeader& h = pcx.header;
    pcx.pcx256Colours = h.nPlanes == 1 && h.version == 5 && h.bitsPerPixel == 8;
    if (pcx.pcx256Colours) ReadPalette256(fileSize);
    CloseFile(pcx.file);
    if (!LayoutFits(h)) PcxFailure("Nicht unterstütztes Bildformat in Datei: ");
    pcx.imageWidth = static_cast<int16_t>(h.xMax - h.xMin + 1);
    pcx.imageHeight = static_cast<int16_t>(h.yMax - h.yMin + 1);
    pcx.lineBytes = static_cast<uint16_t>(h.nPlanes * h.bytesPerLine);
}

void LoadDacBlock(const uint8_t* rgb, int entries) {
    uint8_t table[kPcxPaletteBytes];
    for (int i = 0; i < 3 * entries; ++i) table[i] = static_cast<uint8_t>(rgb[i] >> 2);
    Registers regs;
    regs.ax = kSetDacBlock;
    regs.bx = 0;
    regs.cx = static_cast<uint16_t>(entries);
    regs.es = ProgramDataSegment();
    regs.dx = PlaceProgramTable(ProgramTable::Palette, table, 3 * entries);
    Intr(kVideoService, regs);
}

// Colour i shows DAC register i, so that the header's 16 colours reach
// the screen unchanged.
void IdentityAttributePalette() {
    uint8_t table[17];
    for (int i = 0; i < 16; ++i) table[i] = static_cast<uint8_t>(i);
    table[16] = 0;  // border
    Registers regs;
    regs.ax = kSetAllPaletteRegisters;
    regs.es = ProgramDataSegment();
    regs.dx = PlaceProgramTable(ProgramTable::AttributePalette, table, sizeof table);
    Intr(kVideoService, regs);
}

void SetPcxPalette() {
    if (pcx.pcx256Colours) {
        LoadDacBlock(pcx.palette256, 256);
        return;
    }
    IdentityAttributePalette();
    LoadDacBlock(pcx.header.colorMap, 16);
}

void SwitchMode(uint8_t mode, uint16_t rows, bool loadPalette) {
    pcx.screenRows = rows;
    SetBiosVideoMode(mode);
    SetScreenRefresh(kRefreshOff);
    if (loadPalette) SetPcxPalette();
}

// At most one of these holds; otherwise the picture goes onto the
// library's 640 x 480 screen, drawn in view.
void ChoosePictureMode() {
    const PcxHeader& h = pcx.header;
    bool hasPalette = h.version == 5;
    if (h.nPlanes == 1 && h.bitsPerPixel == 1) {
        SetBiosVideoMode(kMode640x480Mono);
        SetScreenRefresh(kRefreshOff);
    } else if (h.hRes == 640 && h.vRes <= 350 && h.nPlanes == 4) {
        SwitchMode(kMode640x350, 350, hasPalette);
    } else if (h.hRes == 320 && h.vRes == 200 && h.nPlanes == 4) {
        SwitchMode(kMode320x200x16, 200, hasPalette);
    } else if (pcx.pcx256Colours) {
        SwitchMode(kMode320x200x256, 200, true);
    }
}

// Without a VGA the library starts nothing; the menu would be drawn where
// nobody sees it, so the reader ends with the library's word for it.
void StopUnlessGraphStarted() {
    int result = GraphResult();
    if (result == kGraphOk) return;
    WriteLine("Graphics error: " + GraphErrorText(result));
    StopProgram(1);
}

}  // namespace

[[noreturn]] void PcxFailure(const char* utf8Message) {
    ClearScreen();
    WriteLine(ToCp437(utf8Message) + pcx.fileName);
    StopProgram(1);
}

void ShowPcx256(std::string fileName) {
    if (fileName.find('.') == std::string::npos) fileName += ".PCX";
    pcx.fileName = fileName;
    ReadPcxHeader(fileName);
    pcx.screenRows = 480;
    GraphStart(kVgaDriver, kVgaHighMode, "");
    StopUnlessGraphStarted();
    for (int i = 0; i < 16; ++i) SetDacEntry(static_cast<uint8_t>(i), 0, 0, 0);
    if (pcx.header.version == 5) SetPcxPalette();
    ChoosePictureMode();
    DecodePcxPicture();
    SetScreenRefresh(kRefreshOn);
}
