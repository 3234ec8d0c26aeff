#pragma once
// The graphics library: the 640x480, 16-colour screen of the VGA drawn
// through the adapter's registers, with result codes and message texts of
// its own. It needs no driver file.

#include <cstdint>
#include <string>

constexpr int kVgaDriver = 9;
constexpr int kVgaHighMode = 2;  // 640 x 480, 16 colours

enum GraphResultCode : int {
    kGraphOk = 0,
    kGraphNotInstalled = -1,
    kGraphNotDetected = -2,
    kGraphFileNotFound = -3,
    kGraphInvalidDriver = -4,
    kGraphNoLoadMemory = -5,
    kGraphInvalidMode = -10,
};

// Sets the mode and the library's default palette; may be called again
// while started. driverPath is kept for the messages only.
void GraphStart(int driver, int mode, const std::string& driverPath);
// The result of the last start; reading it clears it, as the programs expect.
int GraphResult();
std::string GraphErrorText(int code);
// Puts back the BIOS mode that was in force before the first start.
void GraphRestoreTextMode();
// Releases the library; harmless when it is not started.
void GraphShutDown();
bool GraphStarted();

void SetDrawColour(int colour);
int DrawColour();
int ReadPixel(int x, int y);
void PutPixel(int x, int y, int colour);

enum class WriteMode { Copy, Xor };
void SetWriteMode(WriteMode mode);
// One pixel wide, both ends included, in the drawing colour and write mode.
void DrawLine(int x1, int y1, int x2, int y2);

// Empty fills with colour 0; the pattern's clear pixels get colour 0 too.
enum class FillPattern { Empty, Solid, LightBackSlash };
void SetFillStyle(FillPattern pattern, int colour);
// The rectangle filled, corners included, no outline.
void FillBar(int x1, int y1, int x2, int y2);

constexpr int kDefaultFont = 0;
constexpr int kHorizontal = 0;
void SetTextStyle(int font, int direction, int size);
// 8x8 characters (times the size), top left at (x, y), in the drawing
// colour; pixels a character does not set are left alone.
void DrawText(int x, int y, const std::string& text);
