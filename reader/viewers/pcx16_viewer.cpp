// The viewer's entry: the header and the format check, the choice of the
// display by picture kind and adapter, the key wait and the mode restore.
#include "reader/viewers/pcx16_viewer.h"

#include "common/cp437.h"
#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "machine/runtime/heap.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"
#include "platform/console/console.h"
#include "reader/viewers/pcx16_state.h"

// The one view shared by the entry, the display set-up and the decoder, registered as program
// state.
Pcx16View view;
[[maybe_unused]] static const bool stateKept = RegisterProgramState(view);

namespace {

constexpr uint8_t kVgaMode16 = 0x12, kEgaMode16 = 0x10, kVgaMode256 = 0x13, kMonoMode = 0x07;

void OpenPcxFile() {
    OpenFile(view.file, view.fileName);
    view.headerBlock = static_cast<uint8_t*>(HeapAllocate(kPcxHeaderBytes));
    view.inputBuffer = static_cast<uint8_t*>(HeapAllocate(kInputBufferBytes));
    // A short header is the viewer's own failure, not the run time's.
    bool checks = IoChecksOn();
    // The earlier checking setting is restored right after the read, so only the header read runs
    // unchecked.
    SetIoChecks(false);
    size_t got = BlockReadSome(view.file, view.headerBlock, kPcxHeaderBytes);
    int error = IoResult();
    SetIoChecks(checks);
    // A read of fewer than 128 bytes or any I/O error prints the file name and stops with exit
    // code 1.
    if (got < kPcxHeaderBytes || error != 0) {
        WriteLine(ToCp437("Fehler beim Lesen von ") + view.fileName);
        WriteLine("Programm abgebrochen!");
        StopProgram(1);
    }
    view.header = ParsePcxHeader(*reinterpret_cast<const uint8_t(*)[kPcxHeaderBytes]>(view.headerBlock));
}

// 256 colours means one plane of 8 bits and 16 colours means four planes of 1 bit. CheckFormat
// stops on any other pair.
bool Is256Colours(const PcxHeader& h) { return h.nPlanes == 1 && h.bitsPerPixel == 8; }
bool Is16Colours(const PcxHeader& h) { return h.nPlanes == 4 && h.bitsPerPixel == 1; }

void CheckFormat() {
    const PcxHeader& h = view.header;
    if (Is256Colours(h) || Is16Colours(h)) return;
    WriteLine(ToCp437("Nicht unterstütztes PCX-Format: ") + std::to_string(h.bitsPerPixel) + " Bit pro Pixel, " +
              std::to_string(h.nPlanes) + " Farbebenen!");
    StopProgram(1);
}

void SetBiosMode(uint8_t mode) {
    Registers regs;
    regs.ax = mode;
    Intr(kVideoService, regs);
}

void RestoreModeOnStop() {
    // The handler removes itself first, so one stop runs it at most once.
    RemoveStopHandler(RestoreModeOnStop);
    SetBiosMode(view.savedVideoMode);
}

// The palette lies in the file's last 768 bytes; the data goes on from
// where the header ended.
void ReadPalette256(uint8_t (&rgb)[kPalette256Bytes]) {
    int32_t position = FilePosition(view.file);
    // For a 10000-byte file the palette is read from byte 9232 on.
    SeekFile(view.file, FileSize(view.file) - kPalette256Bytes);
    BlockRead(view.file, rgb, kPalette256Bytes);
    // The old position is sought again so decoding goes on right after the header.
    SeekFile(view.file, position);
}

void Show256Colours() {
    uint8_t rgb[kPalette256Bytes];
    // VGA is tried first, then EGA, which is refused here, then the monochrome card, but only if
    // mode 7 was active on entry.
    if (IsVgaPresent()) {
        ReadPalette256(rgb);
        SetViewerMode(kVgaMode256);
        LoadDacBlock256(rgb);
        view.byteWriter = LinearWriter;
    } else if (IsEgaPresent()) {
        ViewerFail("Ein 256-Farb-Bild kann dieses Programm auf einer EGA-Karte leider nicht zeigen!");
    } else if (view.savedVideoMode == kMonoMode) {
        ReadPalette256(rgb);
        SetViewerMode(kMonoMode);
        // The grey levels of all 256 palette entries set the odds of each dithered dot.
        SetGreyLevels(rgb, 256);
        view.byteWriter = DitherWriter;
    } else {
        ViewerFail("Dieses Programm kann auf Ihrer Grafikkarte keine PCX-Grafiken ausgeben!");
    }
    DrawPicture256();
}

void Show16Colours() {
    if (IsVgaPresent()) {
        SetViewerMode(kVgaMode16);
        LoadVgaPalette16();
        view.byteWriter = PlanarWriter;
    } else if (IsEgaPresent()) {
        SetViewerMode(kEgaMode16);
        LoadEgaPalette16();
        view.byteWriter = PlanarWriter;
    } else if (view.savedVideoMode == kMonoMode) {
        SetViewerMode(kMonoMode);
        // The 16 grey levels come from the colour map in the header.
        SetGreyLevels(view.header.colorMap, 16);
        // One byte per pixel of a row, computed wide so that no plane row
        // length can wrap it short; what the heap cannot hold is its stop.
        view.rowPixelBytes = (static_cast<size_t>(view.header.bytesPerLine) + 1) * 8;
        view.rowPixels = static_cast<uint8_t*>(HeapAllocate(view.rowPixelBytes));
        view.byteWriter = PlaneBitCollector;
    } else {
        ViewerFail("Dieses Programm kann auf Ihrer Grafikkarte keine PCX-Grafiken ausgeben!");
    }
    DrawPicture16();
}

void CloseView() {
    CloseFile(view.file);
    // rowPixels is taken only on the monochrome 16-colour path, hence the check; the blocks are
    // freed in the reverse order of their allocation.
    if (view.rowPixels) HeapFree(view.rowPixels, view.rowPixelBytes);
    HeapFree(view.inputBuffer, kInputBufferBytes);
    HeapFree(view.headerBlock, kPcxHeaderBytes);
    // The pointers are cleared so the next view starts with no blocks.
    view.rowPixels = nullptr;
    view.inputBuffer = nullptr;
    view.headerBlock = nullptr;
}

void WaitForKey() {
    Registers regs;
    // Waits for one BIOS key; the key is taken from the buffer and its value is not used.
    regs.setAh(kKeyboardRead);
    Intr(kKeyboardService, regs);
}

}  // namespace

[[noreturn]] void ViewerFail(const char* utf8Message) {
    WriteLine(ToCp437(utf8Message));
    StopProgram(1);
}

void ShowPcx16(const std::string& fileName) {
    view.fileName = fileName;
    OpenPcxFile();
    // The value above the buffer size makes the first NextPcxByte fill the buffer from the
    // position after the header.
    view.readPosition = kInputExhausted;
    CheckFormat();
    // The mode is read from the BIOS data area before any change. The stop handler goes in after
    // the format check, so any failure past this point also restores the mode.
    view.savedVideoMode = PeekByte(kBiosDataSegment, kBdaVideoMode);
    AddStopHandler(RestoreModeOnStop);
    if (Is256Colours(view.header))
        Show256Colours();
    else
        Show16Colours();
    // The file and buffers are released before the key wait, while the picture stays on screen.
    CloseView();
    WaitForKey();
    // The mode is set back first and the handler removed after, so a stop in between still
    // restores the mode.
    SetBiosMode(view.savedVideoMode);
    RemoveStopHandler(RestoreModeOnStop);
}
