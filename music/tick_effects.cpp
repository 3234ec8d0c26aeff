// The sliding effects, run on the ticks between rows. They act on the
// channel whatever it plays, a silent one too.
#include <algorithm>

#include "music/module.h"
#include "music/sequencer.h"

namespace {
constexpr int16_t kHighestPitchPeriod = 113;
constexpr uint16_t kLowestPitchPeriod = 856;
}  // namespace

void ApplyTickEffects(ChannelState& channel) {
    switch (channel.effect) {
        case kPortamentoUp: {
            // The difference is taken as signed 16 bits, so a result below 113, even a negative
            // one, becomes 113: period 120 with parameter 20 gives 100, raised to 113.
            auto period = static_cast<int16_t>(channel.period - channel.parameter);
            channel.period = static_cast<uint16_t>(std::max(period, kHighestPitchPeriod));
            channel.step = StepOfPeriod(channel.period);
            break;
        }
        case kPortamentoDown:
            // The sum is capped at 856: 850 plus 10 gives 856.
            channel.period =
                std::min<uint16_t>(static_cast<uint16_t>(channel.period + channel.parameter), kLowestPitchPeriod);
            channel.step = StepOfPeriod(channel.period);
            break;
        case kVolumeSlide: {
            // A nonzero low nibble wins: 23h lowers by 3, 20h raises by 2, and the result stays in
            // 0..64.
            int down = channel.parameter & 0x0F;
            int up = channel.parameter >> 4;
            int volume = down ? channel.volume - down : channel.volume + up;
            channel.volume = static_cast<uint8_t>(std::clamp(volume, 0, int{kMaxVolume}));
            break;
        }
        default: break;
    }
}
