// Starting and stopping: taking the timer interrupt, the timer's rate and
// the interrupt mask over, and giving all of them back.
#include <algorithm>

#include "machine/core/interrupts.h"
#include "machine/core/ports.h"
#include "machine/pc_numbers.h"
#include "machine/pic/pic.h"
#include "machine/pit/pit.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"
#include "machine/sound/sound.h"
#include "music/mixer.h"
#include "music/mod_player.h"
#include "music/module.h"
#include "music/sequencer.h"

namespace {

struct PlayerControl {
    bool playing = false;
    InterruptHandler savedTimerVector = nullptr;
    uint8_t savedIrqMask = 0;
};
PlayerControl control;
[[maybe_unused]] const bool controlKept = RegisterProgramState(control);

constexpr uint8_t kTimerAndKeyboardLines = 0x03;  // IRQ 0 and 1 in the mask
constexpr uint8_t kAllLinesMasked = 0xFF;
constexpr uint8_t kChannel0Mode3 = 0x36;         // channel 0, low then high byte, square wave
constexpr uint8_t kChannel2Mode0LowByte = 0x90;  // channel 2, low byte only, one pulse per count
constexpr uint8_t kSpeakerGateBits = 0x03;       // port 61h: timer 2 gate, speaker data
constexpr uint32_t kStepScale = 768;             // 256 * 3579540 / 1193180
constexpr uint32_t kTickDivisor = 23850;         // about 50 ticks a second at any rate
constexpr uint16_t kLargestDivisor = 255;        // the PIT gets the low byte only
// 256 - 1000000 / 20000: the DSP's rate for block transfers. Direct output
// does not use it; it is set as the drivers of the time set it.
constexpr uint8_t kTimeConstant20kHz = 0xCE;
constexpr int kTimeConstantPolls = 60000;
constexpr uint8_t kInitialSpeed = 6;

void SetTiming(uint16_t rateHz) {
    // Rates below 4661 Hz (and 0) would give a divisor the PIT's low byte
    // cannot carry; they play at the slowest rate that fits.
    uint32_t divisor = rateHz == 0 ? kLargestDivisor : kPitClockHz / rateHz;
    mixer.timerDivisor = static_cast<uint16_t>(std::min<uint32_t>(divisor, kLargestDivisor));
    mixer.interruptsPerTick = static_cast<uint16_t>(kTickDivisor / mixer.timerDivisor);
    mixer.stepConstant = kStepScale * mixer.timerDivisor;
}

// Each channel silent and as at program start, so that a module sounds the
// same whichever module played before it. Only the speed carries over.
void ResetChannels() {
    for (ChannelState& channel : channels) {
        channel = ChannelState{};
        channel.volume = kMaxVolume;
    }
}

void SendTimeConstantByte(uint16_t port, uint8_t value) {
    for (int poll = 0; poll < kTimeConstantPolls; ++poll) {
        if (!(PortIn(port) & kDspBusyBit)) {
            PortOut(port, value);
            return;
        }
    }
}

void WriteMaskWithInterruptsOff(uint8_t mask) {
    DisableInterrupts();
    PortOut(kPicMaskPort, mask);
    EnableInterrupts();
}

void ProgramChannel0(uint8_t low, uint8_t high) {
    PortOut(kPitControlPort, kChannel0Mode3);
    PortOut(kPitChannel0Port, low);
    PortOut(kPitChannel0Port, high);
}

// The music must not outlive the program, whichever way it ends.
void StopAtProgramEnd() { StopModule(); }

void TakeOverTimer() {
    control.savedIrqMask = PortIn(kPicMaskPort);
    control.playing = true;
    AddStopHandler(StopAtProgramEnd);
    // The lines of the other devices stay as the system had them: the
    // programs read files and the mouse while music plays.
    WriteMaskWithInterruptsOff(static_cast<uint8_t>(control.savedIrqMask & ~kTimerAndKeyboardLines));
    SetIntVec(kTimerInterrupt, mixer.stereo ? TimerHandlerStereo : TimerHandlerMono);
    ProgramChannel0(static_cast<uint8_t>(mixer.timerDivisor), 0);
    PortOut(kSystemControlPortB, static_cast<uint8_t>(PortIn(kSystemControlPortB) | kSpeakerGateBits));
    PortOut(kPitControlPort, kChannel2Mode0LowByte);
}

}  // namespace

// The rest of the player's state is fresh with the program.
void InitModPlayer() {
    control.savedTimerVector = GetIntVec(kTimerInterrupt);
    sequencer.speed = sequencer.speedCountdown = kInitialSpeed;
    control.playing = false;
}

uint8_t StartModule(const std::string& fileName, uint16_t firstPort, uint16_t secondPort, uint16_t rateHz) {
    if (control.playing) StopModule();
    SetTiming(rateHz);
    if (firstPort == 0 && secondPort == 0) return kStartNoOutput;
    if (firstPort == 0) std::swap(firstPort, secondPort);
    mixer.firstPort = firstPort;
    mixer.secondPort = secondPort;
    mixer.stereo = secondPort != 0;
    BuildSpeakerTable();
    if (uint8_t loaded = LoadModule(fileName); loaded != kLoaded) return loaded;
    ResetChannels();
    StartSong();
    mixer.tickCountdown = 1;
    if (IsDspWritePort(firstPort)) {
        SendTimeConstantByte(firstPort, kDspTimeConstant);
        SendTimeConstantByte(firstPort, kTimeConstant20kHz);
    }
    TakeOverTimer();
    return kStartPlaying;
}

void StopModule() {
    if (!control.playing) return;
    control.playing = false;
    RemoveStopHandler(StopAtProgramEnd);
    // Every line masked first, so the handler cannot run while the timer
    // and the vector change.
    WriteMaskWithInterruptsOff(kAllLinesMasked);
    ProgramChannel0(0, 0);  // 65536: the BIOS's 18.2 Hz
    SetIntVec(kTimerInterrupt, control.savedTimerVector);
    WriteMaskWithInterruptsOff(static_cast<uint8_t>(control.savedIrqMask & ~kTimerAndKeyboardLines));
    PortOut(kSystemControlPortB, static_cast<uint8_t>(PortIn(kSystemControlPortB) & ~kSpeakerGateBits));
    FreeModule();
}
