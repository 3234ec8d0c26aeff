#pragma once
// Private to the 16-colour viewer: the state of one view, shared by the
// entry, the display set-up and the decoder.

#include <cstdint>
#include <string>

#include "machine/runtime/files.h"
#include "reader/shell/pcx_header.h"

constexpr uint16_t kInputBufferBytes = 4097;
constexpr uint16_t kInputExhausted = 0xFFFF;  // so that the first byte fills the buffer
constexpr int kPalette256Bytes = 768;

// Hands one decoded byte of a plane row to the display: its 1-based place
// in the plane row, the picture row and the value.
using ByteWriter = void (*)(uint16_t position, uint16_t row, uint8_t value);

struct Pcx16View {
    std::string fileName;
    DosFile file;
    uint8_t* headerBlock = nullptr;  // the 128 header bytes, on the heap
    PcxHeader header{};
    uint8_t* inputBuffer = nullptr;  // kInputBufferBytes on the heap
    uint16_t readPosition = kInputExhausted;
    uint8_t savedVideoMode = 0;
    uint16_t screenHeight = 0;
    uint16_t screenBytes = 0;  // of one screen row, for the EGA/VGA writers
    ByteWriter byteWriter = nullptr;
    uint8_t plane = 0;  // the plane row being decoded
    // Monochrome card only.
    uint8_t greyLevel[256] = {};
    uint8_t maxGrey = 0;
    uint8_t* rowPixels = nullptr;  // 16 colours: the colour index of each pixel of a row
    size_t rowPixelBytes = 0;
    // EGA/VGA: one plane row on its way to video memory.
    uint8_t screenRow[320] = {};
};

extern Pcx16View view;

uint8_t NextPcxByte();
void DecodePcxRow(uint16_t row);

// The writers of the path table.
void PlanarWriter(uint16_t position, uint16_t row, uint8_t value);
void LinearWriter(uint16_t position, uint16_t row, uint8_t value);
void PlaneBitCollector(uint16_t position, uint16_t row, uint8_t value);
void DitherWriter(uint16_t position, uint16_t row, uint8_t value);
// Draws the picture's rows with the writer chosen: 16-colour pictures
// plane by plane, 256-colour ones a row at a time.
void DrawPicture16();
void DrawPicture256();

// Display set-up: probes, modes and palettes.
bool IsVgaPresent();
bool IsEgaPresent();
void SetViewerMode(uint8_t mode);
uint8_t EgaPaletteValue(uint8_t red, uint8_t green, uint8_t blue);
void LoadVgaPalette16();
void LoadEgaPalette16();
void LoadDacBlock256(const uint8_t* rgb);
void SetGreyLevels(const uint8_t* rgb, int entries);
[[noreturn]] void ViewerFail(const char* utf8Message);
