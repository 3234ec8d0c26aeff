#pragma once
// Conventional memory handed out by DOS in paragraphs, for the tables that
// programs pass to BIOS services by segment and offset.

#include <cstdint>

// The segment of a block of count paragraphs (16 bytes each); a block is
// kept until the program that took it ends.
uint16_t AllocateDosParagraphs(uint16_t count);
void ResetDosMemory();
// What DOS does around a program: everything it took is given back at its end.
uint16_t DosMemoryMark();
void ReleaseDosMemory(uint16_t mark);
