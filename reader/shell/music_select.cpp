#include "reader/shell/music_select.h"

#include "music/mod_player.h"

namespace {
constexpr uint16_t kOutputRateHz = 8000;
constexpr uint16_t kNoSecondPort = 0;

// The result is not looked at: a module that cannot start simply does not
// play, and the Sound Blaster is probed afresh on every press.
void StartOnSoundBlaster(const std::string& fileName) {
    uint16_t port = DetectSoundBlaster();
    if (port != 0) StartModule(fileName, port, kNoSecondPort, kOutputRateHz);
}
}  // namespace

void SelectMusic(const std::string& name) {
    if (name == "Aus") StopModule();
    if (name == "mod1") StartOnSoundBlaster("mod1.mod");
    if (name == "mod2") StartOnSoundBlaster("mod2.mod");
}
