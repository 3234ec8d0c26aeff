#pragma once
// The sound devices: a Sound Blaster's DSP, the PC speaker and an 8-bit DAC
// on each printer port. Each sample a device produces is stamped with
// machine time and handed to the host's sink.

#include <cstdint>

#include "machine/machine.h"

// The DSP's registers, as offsets from its base (210h..260h).
constexpr uint16_t kDspResetOffset = 0x06;       // write 1, then 0: reset
constexpr uint16_t kDspReadDataOffset = 0x0A;    // read: the DSP's answer
constexpr uint16_t kDspWriteOffset = 0x0C;       // write: command or data; read: bit 7 = busy
constexpr uint16_t kDspReadStatusOffset = 0x0E;  // read: bit 7 = an answer waits
constexpr uint8_t kDspBusyBit = 0x80;
constexpr uint8_t kDspDataWaitingBit = 0x80;
constexpr uint8_t kDspResetAnswer = 0xAA;

// The DSP commands the model knows; any other is ignored.
constexpr uint8_t kDspDirectOutput = 0x10;  // the next byte is one 8-bit sample
constexpr uint8_t kDspTimeConstant = 0x40;  // the next byte is 256 - 1000000 / rate
constexpr uint8_t kDspSpeakerOn = 0xD1;
constexpr uint8_t kDspSpeakerOff = 0xD3;

constexpr uint16_t kFirstDspBase = 0x210;
constexpr uint16_t kLastDspBase = 0x260;

// The data registers of the two printer ports, each with a DAC on it.
constexpr uint16_t kPrinterDataPort1 = 0x378;
constexpr uint16_t kPrinterDataPort2 = 0x278;

// Puts in what the settings ask for: the DSP (when soundCard says so and
// soundBlasterPort is one of 210h, 220h ... 260h), the speaker and the two
// printer-port DACs (a PC always has those).
void InitSound(const MachineSettings& settings);

// channel: 0 for the first device that sounds, 1 for any other device
// sounding beside it (the right side of a stereo pair, which a player
// always writes after the left one).
using SoundSink = void (*)(int channel, uint8_t sample, uint64_t timeNs);
void SetSoundSink(SoundSink sink);

// The sample value a speaker pulse of `count` PIT clocks stands for: the
// counts 1..63 a player uses spread over 4..252.
uint8_t SpeakerLevel(uint16_t count);
