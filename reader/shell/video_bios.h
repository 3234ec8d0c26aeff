#pragma once
// The reader's direct calls of the BIOS video service and the DAC ports.

#include <cstddef>
#include <cstdint>

#include "platform/dac/dac.h"

void SetBiosVideoMode(uint8_t mode);
// Off shows a black screen while a picture is decoded; on shows it whole.
constexpr bool kRefreshOff = true, kRefreshOn = false;
void SetScreenRefresh(bool off);
// Attribute bit 7 as blink (on) or as bright backgrounds (off).
void SetBlink(bool blink);

// Tables the BIOS takes by address (ES:DX, ES:BP) lie in a block of
// conventional memory the reader takes from DOS once; this copies one there
// and gives its offset in that block's segment.
enum class ProgramTable : uint16_t { Font = 0x0000, Palette = 0x1000, AttributePalette = 0x1400 };
uint16_t ProgramDataSegment();
uint16_t PlaceProgramTable(ProgramTable table, const uint8_t* bytes, size_t count);
