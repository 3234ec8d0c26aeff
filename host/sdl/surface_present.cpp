/*
 * Draws a picture scaled into the window's surface and sends the display server only the band of
 * rows that changed, or the whole window when asked.
 */
#include "host/sdl/surface_present.h"

#include <algorithm>

bool SurfaceFits(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 && f->Bmask == 0x0000FF;
}

bool PresentToSurface(SDL_Window* window, const uint32_t* picture, Extent size, PictureRect place, RowSpan rows,
                      bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);  // a new one after a resize
    if (!surface) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    if (whole) {
        SDL_FillRect(surface, nullptr, 0);
        // A whole present clears the surface to black and scales every picture row.
        rows = {0, size.height - 1};
    }
    RowSpan written = ScaleRows(picture, size, place, rows, static_cast<uint32_t*>(surface->pixels),
                                surface->pitch / static_cast<int>(sizeof(uint32_t)), {surface->w, surface->h});
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) return SDL_UpdateWindowSurface(window) == 0;
    // No row written: nothing to send, which is not a failure.
    if (written.last < written.first) return true;
    // The band is clipped to the surface's width: a picture placed at x -10 with width 660 on a
    // 640-wide surface sends columns 0..639.
    int left = std::max(0, place.x), right = std::min(surface->w, place.x + place.width);
    SDL_Rect band{left, written.first, right - left, written.last - written.first + 1};
    return SDL_UpdateWindowSurfaceRects(window, &band, 1) == 0;
}
