#pragma once
// The machine's sound as a WAV file: unsigned 8-bit PCM, one frame per
// sample a device was given, so successive modules follow each other with
// no gap. Mono, or stereo once a second device sounds beside the first.
// The rate is the output rate of the first module (8008 Hz for 8000).

#include <cstdint>
#include <string>

void StartWavCapture();
// The machine's sound sink while capturing.
void WavCaptureSink(int channel, uint8_t sample, uint64_t timeNs);
// Writes what was captured; false when the file cannot be written.
bool FinishWavCapture(const std::string& path);
