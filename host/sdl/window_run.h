#pragma once
// The window host's state while a program runs: one per process, as the
// machine is. Private to host/sdl.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/live/live_run.h"
#include "host/sdl/key_pairing.h"

struct WindowFigures {
    uint64_t framesTaken = 0;      // retraces at which the host looked
    uint64_t framesPresented = 0;  // ... and showed a changed picture
    uint64_t framesDropped = 0;    // ... or skipped to catch up
    uint64_t sleptNs = 0;
    uint64_t renderNs = 0;      // making the pictures, shown or not
    uint64_t presentNs = 0;     // handing the shown ones to the window
    uint64_t presentCpuNs = 0;  // ... of which this thread computed (the rest is waiting for the display)
};

struct WindowRun : LiveRun {
    std::vector<std::string> programNames;  // the programs running, the innermost last
    int lastChildExitCode = 0;              // of the program that ended last inside the first

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool drawsToSurface = false;  // no renderer: the window's own pixels, changed rows only
    std::string rendererName;     // for --stats: what a present costs depends on it
    Extent textureSize;
    bool fullscreen = false;
    uint64_t frameTimeNs = 0;    // machine time of the picture on the screen
    bool presentNeeded = false;  // the window lost its contents (exposed, resized)

    KeyPairing pairing;
    uint8_t heldMake[SDL_NUM_SCANCODES] = {};  // make code sent for a host key now down
    bool swallowed[SDL_NUM_SCANCODES] = {};    // down as part of a host key combination
    uint32_t setPositionsSeen = 0;

    // False when the last wait ended with the event queue found empty: then
    // the next tick need not ask the display server again.
    bool eventsWaiting = true;
    bool closeRequested = false;
    bool closeSent = false;

    uint64_t lastPresentWallNs = 0;
    uint64_t lastFrameWallNs = 0;  // when a frame was last rendered, shown or not

    SDL_AudioDeviceID audio = 0;           // opened at the program's first sound
    std::vector<SoundFrame> deviceFrames;  // the device's thread's own: one callback's frames
    bool soundFailed = false;

    WindowFigures figures;
};

WindowRun& Run();
uint64_t WallNowNs();
uint64_t ThreadCpuNs();
