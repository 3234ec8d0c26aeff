#pragma once
// The page host's state while a program runs: one per page, as the
// machine is. Private to host/web.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/live/live_run.h"
#include "host/web/page_pointer.h"

struct WebRun : LiveRun {
    bool scripted = false;  // a test drives the page: input from the script only

    std::vector<uint8_t> rgba;  // the changed rows, as the canvas takes them

    std::map<std::string, uint8_t> heldMake;  // make code sent for a key now down, by its code
    PagePointer pointer;

    uint64_t lastYieldWallNs = 0;

    bool soundOpen = false;
    uint64_t framesPosted = 0;       // of ring.written, those handed to the page
    uint64_t framesTakenBefore = 0;  // what the page had played when this stream started
    uint64_t dropAskedTo = 0;        // of ring.dropTo, what the page was asked to leave out
    uint64_t lastSampleNs = 0;
    std::vector<int16_t> soundBatch;
};

WebRun& Run();
