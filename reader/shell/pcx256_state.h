#pragma once
// Private to the picture loader: its module-level state, one picture at a
// time, shared by the header and mode step and the decoder.

#include <cstdint>
#include <string>

#include "machine/runtime/files.h"
#include "reader/shell/pcx_header.h"

constexpr int kPcxBufferBytes = 4096;
constexpr int kPcxPaletteBytes = 768;
constexpr uint8_t kPcxPaletteMarker = 0x0C;
// The longest run a count byte can give; a line plus one run must fit the
// line buffer.
constexpr int kPcxLongestRun = 63;

struct Pcx256Loader {
    std::string fileName;
    DosFile file;
    PcxHeader header{};
    bool pcx256Colours = false;
    uint8_t palette256[kPcxPaletteBytes] = {};
    int16_t imageWidth = 0, imageHeight = 0;
    uint16_t lineBytes = 0;
    uint16_t screenRows = 480;
    int32_t fileSize = 0;
    int32_t dataPos = 0;
    uint8_t readBuffer[kPcxBufferBytes] = {};
    uint16_t readIndex = kPcxBufferBytes;
    uint8_t* lineBuffer = nullptr;
    uint16_t lineFill = 0;
    uint16_t lineRow = 0;
};

extern Pcx256Loader pcx;

// Clears the screen through the console, writes the message and the file
// name as one line, and ends the program with exit code 1.
[[noreturn]] void PcxFailure(const char* utf8Message);

uint8_t ReadPcxByte();
// Opens the file a second time and decodes its lines into video memory.
void DecodePcxPicture();
