#pragma once
// The master interrupt controller (8259A) at ports 20h and 21h: eight
// request lines, a mask, and in-service bits that hold a line back until
// its end of interrupt. A line holds at most one pending request.

#include <cstdint>

constexpr uint16_t kPicCommandPort = 0x20;
constexpr uint16_t kPicMaskPort = 0x21;
constexpr uint8_t kPicEndOfInterrupt = 0x20;

void InitPic();
uint8_t PicMask();
uint8_t PicInService();
uint8_t PicRequests();
void PicClearInService();
// Raising a request and acknowledging one: machine/pic/pic_state.h.
