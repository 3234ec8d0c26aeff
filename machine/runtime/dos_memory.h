#pragma once
// Conventional memory handed out by DOS in paragraphs, for the tables that
// programs pass to BIOS services by segment and offset.

#include <cstdint>

// The segment of a block of count paragraphs (16 bytes each); blocks are
// kept for the rest of the run.
uint16_t AllocateDosParagraphs(uint16_t count);
void ResetDosMemory();
