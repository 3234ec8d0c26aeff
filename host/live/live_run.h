#pragma once
// What a live host's run holds whatever shows it, the window's or the
// page's: the picture, the pacing against the wall clock, the mouse
// buttons and the sound on its way to the device.

#include <cstdint>
#include <string>

#include "host/common/options.h"
#include "host/live/frame_presenter.h"
#include "host/live/frame_ring.h"
#include "host/live/mouse_buttons.h"
#include "host/live/pacing.h"
#include "host/live/sound_stream.h"

struct LiveRun {
    std::string programName;  // the first program's
    HostOptions options;
    FramePresenter picture;
    HostButtons buttons;
    PaceState pace;
    uint64_t nextFrameNs = 0;  // machine time of the next retrace the host looks at
    SoundStream sound;
    FrameRing ring;
};
