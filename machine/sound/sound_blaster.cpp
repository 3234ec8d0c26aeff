// The Sound Blaster's DSP as the players of the time drove it: reset with
// its 0AAh answer, direct output of single samples, the time constant and
// the speaker switch. It is ready for writes at all times, also while its
// reset line is held, so no wait of a driver can hang on it.
#include "machine/core/machine_state.h"
#include "machine/sound/sound_state.h"

static DspState& Dsp() { return Sound().dsp; }

static void WriteReset(uint16_t, uint8_t value) {
    DspState& dsp = Dsp();
    bool held = (value & 1) != 0;
    // The falling edge ends the reset, whatever the pulse's length.
    if (dsp.resetHeld && !held) {
        dsp.pendingCommand = 0;
        dsp.speakerOn = false;
        dsp.answer = kDspResetAnswer;
        dsp.answerWaiting = true;
    }
    dsp.resetHeld = held;
}

static void StartCommand(DspState& dsp, uint8_t command) {
    switch (command) {
        case kDspDirectOutput:
        case kDspTimeConstant: dsp.pendingCommand = command; break;
        case kDspSpeakerOn: dsp.speakerOn = true; break;
        case kDspSpeakerOff: dsp.speakerOn = false; break;
        default: break;
    }
}

static void WriteCommandOrData(uint16_t, uint8_t value) {
    DspState& dsp = Dsp();
    uint8_t command = dsp.pendingCommand;
    dsp.pendingCommand = 0;
    if (command == kDspDirectOutput) {
        // With its speaker off the DSP takes the byte but nothing is heard.
        EmitSample(SoundSource::SoundBlaster, dsp.speakerOn ? value : 0x80);
    } else if (command == kDspTimeConstant) {
        dsp.timeConstant = value;
    } else {
        StartCommand(dsp, value);
    }
}

static uint8_t ReadWriteStatus(uint16_t) { return static_cast<uint8_t>(~kDspBusyBit); }

static uint8_t ReadData(uint16_t) {
    DspState& dsp = Dsp();
    dsp.answerWaiting = false;
    return dsp.answer;
}

static uint8_t ReadReadStatus(uint16_t) {
    return static_cast<uint8_t>(0x7F | (Dsp().answerWaiting ? kDspDataWaitingBit : 0));
}

void InitSoundBlaster(uint16_t base) {
    Dsp().base = base;
    auto at = [base](uint16_t offset) { return static_cast<uint16_t>(base + offset); };
    ClaimPorts(at(kDspResetOffset), at(kDspResetOffset), nullptr, WriteReset);
    ClaimPorts(at(kDspReadDataOffset), at(kDspReadDataOffset), ReadData, nullptr);
    ClaimPorts(at(kDspWriteOffset), at(kDspWriteOffset), ReadWriteStatus, WriteCommandOrData);
    ClaimPorts(at(kDspReadStatusOffset), at(kDspReadStatusOffset), ReadReadStatus, nullptr);
}
