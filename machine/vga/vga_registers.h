#pragma once
// Private to the VGA model: its ports, register indices and the bits of
// them that the model acts on, each named once.

#include <cstdint>

// --- ports ----------------------------------------------------------------
constexpr uint16_t kAttributePort = 0x3C0;  // index and data, one flip-flop
constexpr uint16_t kAttributeReadPort = 0x3C1;
constexpr uint16_t kMiscOutputWritePort = 0x3C2;
constexpr uint16_t kInputStatus0Port = 0x3C2;  // read side of 3C2h
constexpr uint16_t kSequencerIndexPort = 0x3C4;
constexpr uint16_t kSequencerDataPort = 0x3C5;
constexpr uint16_t kDacPelMaskPort = 0x3C6;
constexpr uint16_t kDacReadIndexPort = 0x3C7;  // write: read index; read: DAC state
constexpr uint16_t kDacWriteIndexPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;
constexpr uint16_t kFeatureReadPort = 0x3CA;
constexpr uint16_t kMiscOutputReadPort = 0x3CC;
constexpr uint16_t kGraphicsIndexPort = 0x3CE;
constexpr uint16_t kGraphicsDataPort = 0x3CF;
constexpr uint16_t kCrtcIndexColourPort = 0x3D4;
constexpr uint16_t kCrtcDataColourPort = 0x3D5;
constexpr uint16_t kInputStatus1ColourPort = 0x3DA;
constexpr uint16_t kCrtcIndexMonoPort = 0x3B4;
constexpr uint16_t kCrtcDataMonoPort = 0x3B5;
constexpr uint16_t kInputStatus1MonoPort = 0x3BA;

// --- miscellaneous output register ------------------------------------------
constexpr uint8_t kMiscColourIo = 0x01;  // CRTC and status at 3Dxh, else at 3Bxh

// --- input status 1 (3DAh) ----------------------------------------------------
constexpr uint8_t kStatusDisplayDisabled = 0x01;  // horizontal or vertical blanking
constexpr uint8_t kStatusVerticalRetrace = 0x08;

// --- sequencer ----------------------------------------------------------------
constexpr int kSequencerCount = 5;
constexpr uint8_t kSeqReset = 0x00;
constexpr uint8_t kSeqClockingMode = 0x01;
constexpr uint8_t kSeqMapMask = 0x02;
constexpr uint8_t kSeqCharMapSelect = 0x03;  // bits 0,1,4: map B; bits 2,3,5: map A
constexpr uint8_t kSeqMemoryMode = 0x04;
constexpr uint8_t kClockingEightDots = 0x01;  // 8-pixel character cells, else 9
constexpr uint8_t kClockingScreenOff = 0x20;
constexpr uint8_t kMemoryOddEvenOff = 0x04;  // set: sequential addressing
constexpr uint8_t kMemoryChain4 = 0x08;

// --- graphics controller --------------------------------------------------------
constexpr int kGraphicsCount = 9;
constexpr uint8_t kGcSetReset = 0x00;
constexpr uint8_t kGcEnableSetReset = 0x01;
constexpr uint8_t kGcColourCompare = 0x02;
constexpr uint8_t kGcDataRotate = 0x03;  // bits 0-2 rotate count, bits 3-4 function
constexpr uint8_t kGcReadMapSelect = 0x04;
constexpr uint8_t kGcMode = 0x05;  // bits 0-1 write mode, bit 3 read mode
constexpr uint8_t kGcMisc = 0x06;  // bit 0 graphics, bits 2-3 memory map
constexpr uint8_t kGcColourDontCare = 0x07;
constexpr uint8_t kGcBitMask = 0x08;
constexpr uint8_t kGcModeReadCompare = 0x08;
constexpr uint8_t kGcMiscGraphics = 0x01;

enum class LogicalFunction : uint8_t { Copy = 0, And = 1, Or = 2, Xor = 3 };

// Where the adapter's memory shows in the CPU's address space (misc bits 2-3).
enum class MemoryMap : uint8_t { A0000Long = 0, A0000 = 1, B0000 = 2, B8000 = 3 };

// --- attribute controller -----------------------------------------------------
constexpr int kAttributeCount = 0x15;
constexpr uint8_t kAttrPaletteCount = 16;
constexpr uint8_t kAttrModeControl = 0x10;
constexpr uint8_t kAttrOverscan = 0x11;
constexpr uint8_t kAttrPlaneEnable = 0x12;
constexpr uint8_t kAttrPixelPanning = 0x13;
constexpr uint8_t kAttrColourSelect = 0x14;
constexpr uint8_t kAttrIndexMask = 0x1F;
constexpr uint8_t kAttrPaletteSource = 0x20;  // clear: palette open to the CPU, screen blank
constexpr uint8_t kModeGraphics = 0x01;
constexpr uint8_t kModeLineGraphics = 0x04;  // ninth column repeats the eighth for C0h-DFh
constexpr uint8_t kModeBlink = 0x08;         // attribute bit 7 blinks, else bright background
constexpr uint8_t kModeEightBitColour = 0x40;
constexpr uint8_t kModePaletteBits54 = 0x80;  // palette bits 5-4 come from colour select

// --- CRT controller -----------------------------------------------------------
constexpr int kCrtcCount = 0x19;
constexpr uint8_t kCrtcMaxScanLine = 0x09;  // bits 0-4: character height - 1
constexpr uint8_t kCrtcCursorStart = 0x0A;  // bit 5: cursor off
constexpr uint8_t kCrtcCursorEnd = 0x0B;
constexpr uint8_t kCrtcStartHigh = 0x0C;
constexpr uint8_t kCrtcStartLow = 0x0D;
constexpr uint8_t kCrtcCursorHigh = 0x0E;
constexpr uint8_t kCrtcCursorLow = 0x0F;
constexpr uint8_t kCrtcVerticalRetraceEnd = 0x11;  // bit 7: registers 0-7 write-protected
constexpr uint8_t kCrtcOffset = 0x13;              // words (text) or bytes / 2 per row
constexpr uint8_t kCrtcUnderline = 0x14;
constexpr uint8_t kCrtcModeControl = 0x17;
constexpr uint8_t kCursorOff = 0x20;
constexpr uint8_t kCrtcProtect = 0x80;

// --- monochrome graphics card ---------------------------------------------------
constexpr uint16_t kMonoModeControlPort = 0x3B8;
constexpr uint16_t kMonoStatusPort = 0x3BA;
constexpr uint16_t kMonoConfigurationPort = 0x3BF;
constexpr uint8_t kMonoGraphics = 0x02;             // mode control: graphics, else text
constexpr uint8_t kMonoDisplayOn = 0x08;            // mode control: the picture is sent
constexpr uint8_t kMonoBlink = 0x20;                // mode control: attribute bit 7 blinks
constexpr uint8_t kMonoPageOne = 0x80;              // mode control: graphics page at 8000h
constexpr uint8_t kMonoAllowGraphics = 0x01;        // configuration: the graphics bit takes effect
constexpr uint8_t kMonoAllowPageOne = 0x02;         // configuration: memory at B8000h answers
constexpr uint8_t kMonoStatusRetraceClear = 0x80;   // status: low during the vertical retrace
constexpr uint8_t kMonoStatusBlanking = 0x01;       // status: horizontal or vertical blanking
constexpr uint8_t kMonoHorizontalDisplayed = 0x01;  // CRT controller (6845) numbering
constexpr uint8_t kMonoVerticalDisplayed = 0x06;
constexpr uint32_t kMonoPageBytes = 0x8000;
constexpr uint32_t kMonoBankBytes = 0x2000;

// --- memory ---------------------------------------------------------------------
constexpr int kPlaneCount = 4;
constexpr uint32_t kPlaneSize = 0x10000;
constexpr uint32_t kFontBlockSize = 0x2000;  // one character set of 256 glyphs in plane 2
constexpr uint32_t kFontGlyphStride = 32;    // bytes per glyph in a block
constexpr int kDacEntries = 256;
