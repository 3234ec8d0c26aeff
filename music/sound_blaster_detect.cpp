// Finding a Sound Blaster: a DSP that answers a reset with 0AAh.
#include "machine/core/ports.h"
#include "machine/sound/sound.h"
#include "music/mod_player.h"

namespace {

constexpr uint16_t kBaseStep = 0x10;
constexpr int kResetTries = 6;
constexpr int kAnswerPolls = 512;
constexpr int kResetDelayReads = 4;
constexpr int kReadyPolls = 10 * 255;

uint16_t At(uint16_t base, uint16_t offset) { return static_cast<uint16_t>(base + offset); }

bool ResetAnswers(uint16_t base) {
    PortOut(At(base, kDspResetOffset), 1);
    for (int i = 0; i < kResetDelayReads; ++i) PortIn(At(base, kDspResetOffset));
    PortOut(At(base, kDspResetOffset), 0);
    for (int attempt = 0; attempt < kResetTries; ++attempt) {
        for (int poll = 0; poll < kAnswerPolls; ++poll) {
            if (!(PortIn(At(base, kDspReadStatusOffset)) & kDspDataWaitingBit)) continue;
            if (PortIn(At(base, kDspReadDataOffset)) == kDspResetAnswer) return true;
            break;
        }
    }
    return false;
}

bool WaitWriteReady(uint16_t port) {
    for (int poll = 0; poll < kReadyPolls; ++poll)
        if (!(PortIn(port) & kDspBusyBit)) return true;
    return false;
}

}  // namespace

uint16_t DetectSoundBlaster() {
    uint16_t base = kFirstDspBase;
    while (base <= kLastDspBase && !ResetAnswers(base)) base = static_cast<uint16_t>(base + kBaseStep);
    if (base > kLastDspBase) return 0;
    // A second reset, without waiting for its answer: the DSP takes a pulse
    // of any length, so the few empty loop rounds need no machine time.
    PortOut(At(base, kDspResetOffset), 1);
    PortOut(At(base, kDspResetOffset), 0);
    uint16_t writePort = At(base, kDspWriteOffset);
    if (!WaitWriteReady(writePort)) return 0;
    PortOut(writePort, kDspSpeakerOn);
    if (!WaitWriteReady(writePort)) return 0;
    return writePort;
}
