#pragma once
// The page host's state while a program runs: one per page, as the
// machine is. Private to host/web.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/live/live_run.h"
#include "host/web/page_pointer.h"
#include "host/web/page_typing.h"

struct WebRun : LiveRun {
    bool scripted = false;      // a test drives the page: input from the script only
    bool machineReady = false;  // between the machine's creation and the program's end

    std::vector<uint8_t> rgba;  // the changed rows, as the canvas takes them

    std::map<std::string, uint8_t> heldMake;  // make code sent for a key now down, by its code
    PagePointer pointer;
    std::deque<TypedKey> typing;  // text from the device's keyboard, key by key

    uint64_t lastYieldWallNs = 0;
    uint64_t lastEventWallNs = 0;    // the page's last event, for the idle pacing
    uint64_t lastPictureWallNs = 0;  // the picture's last change other than a blink, the same

    bool soundOpen = false;
    uint64_t framesPosted = 0;       // of ring.written, those handed to the page
    uint64_t framesTakenBefore = 0;  // what the page had played when this stream started
    uint64_t dropAskedTo = 0;        // of ring.dropTo, what the page was asked to leave out
    uint64_t lastSampleNs = 0;
    std::vector<int16_t> soundBatch;
};

WebRun& Run();
