#include "host/common/wav_writer.h"

#include <array>
#include <cmath>
#include <fstream>
#include <vector>

#include "machine/pit/pit.h"

namespace {

constexpr uint8_t kSilence = 128;
constexpr uint32_t kUnsetRate = 0;
constexpr uint32_t kFallbackRateHz = 8008;
constexpr uint32_t kBiosTimerPeriod = 0x10000;

struct Frame {
    uint8_t left = kSilence;
    uint8_t right = kSilence;
    bool rightSet = false;
};

struct WavCapture {
    std::vector<Frame> frames;
    bool stereo = false;
    uint32_t rateHz = kUnsetRate;
};
WavCapture capture;

// A player's rate is that of timer channel 0; a sample that comes while the
// timer still runs at the BIOS's 18.2 Hz (a handler installed just before
// the timer is reprogrammed) does not settle it.
void SettleRate() {
    uint32_t period = PitChannel0Period();
    if (period >= kBiosTimerPeriod) return;
    capture.rateHz = static_cast<uint32_t>(std::lround(static_cast<double>(kPitClockHz) / period));
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<uint8_t> EncodeWav() {
    uint32_t channels = capture.stereo ? 2 : 1;
    uint32_t rate = capture.rateHz == kUnsetRate ? kFallbackRateHz : capture.rateHz;
    uint32_t dataBytes = static_cast<uint32_t>(capture.frames.size() * channels);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes + 1);
    PutTag(out, "RIFF");
    PutLittleEndian(out, 36 + dataBytes + (dataBytes & 1), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * channels, 4);  // bytes a second
    PutLittleEndian(out, channels, 2);         // bytes a frame
    PutLittleEndian(out, 8, 2);
    PutTag(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (const Frame& frame : capture.frames) {
        out.push_back(frame.left);
        if (capture.stereo) out.push_back(frame.right);
    }
    if (dataBytes & 1) out.push_back(0);  // chunks are padded to even length
    return out;
}

}  // namespace

void StartWavCapture() { capture = WavCapture{}; }

void WavCaptureSink(int channel, uint8_t sample, uint64_t) {
    if (capture.rateHz == kUnsetRate) SettleRate();
    // A left sample opens a frame; a right sample completes the newest one
    // unless that already has its right side.
    if (channel == 0) {
        capture.frames.push_back(Frame{sample, kSilence, false});
        return;
    }
    capture.stereo = true;
    if (capture.frames.empty() || capture.frames.back().rightSet) capture.frames.push_back(Frame{});
    capture.frames.back().right = sample;
    capture.frames.back().rightSet = true;
}

bool FinishWavCapture(const std::string& path) {
    std::vector<uint8_t> bytes = EncodeWav();
    capture = WavCapture{};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
