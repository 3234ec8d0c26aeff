#pragma once
// The MOD player as the reader and the demo use it: start a module in the
// background of the timer interrupt, stop it, and find a Sound Blaster to
// play it on. The program never waits for the music nor reads its state.

#include <cstdint>
#include <string>

enum StartResult : uint8_t {
    kStartPlaying = 0,
    kStartCannotOpen = 1,
    kStartNoMemory = 2,
    kStartNoOutput = 3,  // both ports 0
};

// Once, at program start, before anything else of the player.
void InitModPlayer();

// The DSP write port (base + 0Ch) of the first Sound Blaster that answers
// a reset at 210h, 220h ... 260h, with its speaker switched on; 0 if none.
uint16_t DetectSoundBlaster();

// Loads the module and plays it until StopModule. A port of the form 2x0Ch
// is a Sound Blaster, 42h the PC speaker, any other nonzero port a DAC
// that takes the 8-bit values as they are. Two ports play in stereo
// (channels 1 and 4 on the first, 2 and 3 on the second). A module that
// was playing is stopped first.
uint8_t StartModule(const std::string& fileName, uint16_t firstPort, uint16_t secondPort, uint16_t rateHz);

// Gives back the timer, its vector, the interrupt mask, the speaker gate
// and the module's memory. Does nothing when no module plays.
void StopModule();
