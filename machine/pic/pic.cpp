#include "machine/pic/pic.h"

#include "machine/core/machine_state.h"
#include "machine/pic/pic_state.h"

// A change of the mask or of the in-service bits can only let a request
// through that is already there: without one, the clock need not look
// (a later raise asks for its own look).
static void CheckIfRequestWaits() {
    if (PicWaitingRequests()) RequestInterruptCheck();
}

// Non-specific end of interrupt: clears the highest-priority line in service.
static void EndOfInterrupt() {
    PicState& pic = Pic();
    pic.inService &= static_cast<uint8_t>(pic.inService - 1);  // the lowest set bit off
    CheckIfRequestWaits();
}

static void WriteCommand(uint16_t, uint8_t value) {
    PicState& pic = Pic();
    if ((value & 0xE0) == kPicEndOfInterrupt) {
        EndOfInterrupt();
    } else if ((value & 0xF8) == 0x60) {  // specific end of interrupt for one line
        pic.inService &= static_cast<uint8_t>(~(1 << (value & 7)));
        CheckIfRequestWaits();
    } else if ((value & 0x18) == 0x08) {  // OCW3: choose the register port 20h reads
        if (value & 0x02) pic.readInService = (value & 0x01) != 0;
    }
}

static uint8_t ReadCommand(uint16_t) { return Pic().readInService ? Pic().inService : Pic().requests; }

static void WriteMask(uint16_t, uint8_t value) {
    Pic().mask = value;
    CheckIfRequestWaits();
}

static uint8_t ReadMask(uint16_t) { return Pic().mask; }

void InitPic() {
    CurrentMachine().devices.pic = std::make_unique<PicState>();
    // As the BIOS leaves it: timer, keyboard and the cascade open.
    Pic().mask = 0xB8;
    ClaimPorts(kPicCommandPort, kPicCommandPort, ReadCommand, WriteCommand);
    ClaimPorts(kPicMaskPort, kPicMaskPort, ReadMask, WriteMask);
}

uint8_t PicMask() { return Pic().mask; }
uint8_t PicInService() { return Pic().inService; }
uint8_t PicRequests() { return Pic().requests; }

void PicClearInService() {
    Pic().inService = 0;
    RequestInterruptCheck();
}
