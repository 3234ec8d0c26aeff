#pragma once
// The page host's state while a program runs: one per page, as the
// machine is. Private to host/web.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/common/options.h"
#include "host/sdl/display_layout.h"
#include "host/sdl/frame_ring.h"
#include "host/sdl/mouse_buttons.h"
#include "host/sdl/pacing.h"
#include "host/sdl/picture_signature.h"
#include "host/sdl/sound_stream.h"
#include "host/web/page_pointer.h"

struct WebRun {
    std::string programName;  // the first program's
    HostOptions options;
    bool scripted = false;  // a test drives the page: input from the script only

    std::vector<uint32_t> frame;  // the picture being made, pointer included
    std::vector<uint32_t> shown;  // the picture in the canvas
    std::vector<uint8_t> rgba;    // the changed rows, as the canvas takes them
    Extent frameSize, shownSize;
    PictureSignature shownSignature;

    std::map<std::string, uint8_t> heldMake;  // make code sent for a key now down, by its code
    HostButtons buttons;
    PagePointer pointer;

    PaceState pace;
    uint64_t nextFrameNs = 0;
    uint64_t lastYieldWallNs = 0;

    bool soundOpen = false;
    SoundStream sound;
    FrameRing ring;
    uint64_t framesPosted = 0;       // of ring.written, those handed to the page
    uint64_t framesTakenBefore = 0;  // what the page had played when this stream started
    uint64_t lastSampleNs = 0;
    std::vector<int16_t> soundBatch;
};

WebRun& Run();
