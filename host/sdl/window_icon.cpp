#include "host/sdl/window_icon.h"

#include <cstdlib>

// Made by the build from the art (tools/icon).
#include "window_icon.inc"

void NameWindowClass() {
    // SDL reads these from the environment; the launcher's children are in
    // the same window, so one class covers the whole run.
    setenv("SDL_VIDEO_X11_WMCLASS", "kv8", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "kv8", 0);
}

void GiveWindowIcon(SDL_Window* window) {
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(kWindowIconPixels), kWindowIconSize,
                                           kWindowIconSize, 24, kWindowIconSize * 3, SDL_PIXELFORMAT_RGB24);
    if (!icon) return;  // a window without its icon still works
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
