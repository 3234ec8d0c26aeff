/*
 * Opens the window and shows the machine's pictures in it by one of two ways, chosen once at
 * opening: an SDL renderer with a streaming texture, or the window's own surface. TakeFrame
 * renders into run.picture, then ShowRows writes the changed rows to the surface, or uploads them
 * to the texture and presents the whole window. A present that failed or is owed sets
 * presentNeeded, which the window clock answers at a later tick; render and present timings add up
 * in run.figures.
 */
#include "host/sdl/window_display.h"

#include <algorithm>
#include <cstring>

#include "host/common/capture.h"
#include "host/live/pointer_overlay.h"
#include "host/sdl/surface_present.h"
#include "host/sdl/window_host.h"
#include "host/sdl/window_icon.h"
#include "machine/mouse/mouse.h"
#include "machine/vga/vga.h"

namespace {

// Called after each frame that reached ShowRows, with the wall time of its present; null calls
// nothing.
PresentObserver presentObserver = nullptr;

// Room for the title bar and frame the window manager adds.
constexpr int kDecorationHeight = 64;

Extent UsableDesktop() {
    SDL_Rect bounds;
    // Without the desktop's bounds the scale is chosen as if only one window unit fit.
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return kWindowUnit;
    return {bounds.w, bounds.h - kDecorationHeight};
}

Extent OutputSize(const WindowRun& run) {
    Extent size;
    if (run.drawsToSurface) {  // what is drawn into, whatever the window's points are
        SDL_Surface* surface = SDL_GetWindowSurface(run.window);
        return surface ? Extent{surface->w, surface->h} : kWindowUnit;
    }
    // With a renderer, its pixels, which on a high-density display exceed the window's points.
    if (SDL_GetRendererOutputSize(run.renderer, &size.width, &size.height) != 0) return kWindowUnit;
    return size;
}

// A renderer that OpenGL draws in software (Mesa's llvmpipe, as under a
// virtual X server) costs more for every present than the window's own
// pixels, which the display server takes row by row.
bool DrawnInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    // Only an OpenGL renderer is asked further; any other not flagged as software counts as
    // hardware.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // No GL function or no answer: taken for hardware, and the renderer stays.
    if (!name) return false;
    std::string text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("Software Rasterizer") != std::string::npos;
}

bool WantsSurface(const WindowRun& run) {
    if (run.options.smooth) return false;  // smoothing is the renderer's
    // An explicit choice wins; Auto falls to the software test.
    if (run.options.present != PresentWay::Auto) return run.options.present == PresentWay::Surface;
    return DrawnInSoftware(run.renderer);
}

// Gives the renderer up for the window's own pixels where that is cheaper
// and the pixels hold the pictures' words; otherwise keeps the renderer.
void ChoosePresenter(WindowRun& run) {
    uint32_t format = SDL_GetWindowPixelFormat(run.window);
    bool wordsFit = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    // Either test failing leaves the renderer in place and drawsToSurface false.
    if (!wordsFit || !WantsSurface(run)) return;
    SDL_DestroyRenderer(run.renderer);
    run.renderer = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // else SDL would put a renderer behind the pixels
    if (SurfaceFits(run.window)) {
        run.drawsToSurface = true;
        run.rendererName = "window surface";
        return;
    }
    // A renderer again; when this fails too, neither way is left and OpenWindow returns SDL's
    // error.
    run.renderer = SDL_CreateRenderer(run.window, -1, 0);
}

bool FitTexture(WindowRun& run, Extent size) {
    // Reused while the picture size stays; a mode change to another size makes a new texture.
    if (run.texture && run.textureSize.width == size.width && run.textureSize.height == size.height) return true;
    if (run.texture) SDL_DestroyTexture(run.texture);
    run.texture =
        SDL_CreateTexture(run.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, size.width, size.height);
    if (!run.texture) return false;
    SDL_SetTextureScaleMode(run.texture, run.options.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    run.textureSize = size;
    return true;
}

void Present(WindowRun& run) {
    if (run.drawsToSurface) {
        // The surface path never smooths, so the picture is placed with smooth false, as ShowRows
        // does.
        PictureRect place = PlacePicture(run.picture.shownSize, OutputSize(run), false);
        if (!PresentToSurface(run.window, run.picture.shown.data(), run.picture.shownSize, place, {}, true)) {
            run.presentNeeded = true;  // again at the next retrace
            return;
        }
    } else {
        PictureRect place = PlacePicture(run.picture.shownSize, OutputSize(run), run.options.smooth);
        SDL_Rect target{place.x, place.y, place.width, place.height};
        SDL_SetRenderDrawColor(run.renderer, 0, 0, 0, 255);
        SDL_RenderClear(run.renderer);
        // Before any texture exists the window is only cleared to black.
        if (run.texture) SDL_RenderCopy(run.renderer, run.texture, nullptr, &target);
        SDL_RenderPresent(run.renderer);
    }
    run.presentNeeded = false;
    run.lastPresentWallNs = WallNowNs();
}

// Hands the picture's changed rows to the screen; the whole window when
// the picture is new to it.
void ShowRows(WindowRun& run, RowSpan rows, bool whole) {
    // Only the changed band goes to the surface; a failure is left for the next retrace, and the
    // present time is stamped either way.
    if (run.drawsToSurface && !whole) {
        PictureRect place = PlacePicture(run.picture.shownSize, OutputSize(run), false);
        if (!PresentToSurface(run.window, run.picture.shown.data(), run.picture.shownSize, place, rows, false))
            run.presentNeeded = true;  // the whole picture at the next retrace
        run.lastPresentWallNs = WallNowNs();
        return;
    }
    // Rows first..last are uploaded alone: for rows 10..19 of a 640-wide picture the copy starts
    // at word 6400 with a pitch of 2560 bytes.
    if (!run.drawsToSurface && FitTexture(run, run.picture.shownSize)) {
        int width = run.picture.shownSize.width;
        SDL_Rect band{0, rows.first, width, rows.last - rows.first + 1};
        SDL_UpdateTexture(run.texture, &band, run.picture.shown.data() + static_cast<size_t>(rows.first) * width,
                          width * static_cast<int>(sizeof(uint32_t)));
    }
    // A renderer redraws the whole window each time, with the texture as it now stands.
    Present(run);
}

}  // namespace

void SetPresentObserver(PresentObserver observer) { presentObserver = observer; }

bool OpenWindow(WindowRun& run, std::string& error) {
    int scale = ChooseWindowScale(run.options.scale, UsableDesktop());
    uint32_t flags = SDL_WINDOW_RESIZABLE | (run.options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    run.window = SDL_CreateWindow(run.programName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kWindowUnit.width * scale, kWindowUnit.height * scale, flags);
    if (run.window) GiveWindowIcon(run.window);
    if (run.window) run.renderer = SDL_CreateRenderer(run.window, -1, 0);
    if (!run.renderer) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(run.renderer, &info) == 0) run.rendererName = info.name;
    ChoosePresenter(run);
    if (!run.renderer && !run.drawsToSurface) {
        error = SDL_GetError();
        return false;
    }
    run.fullscreen = run.options.fullscreen;
    StartPresenter(run.picture, {640, 480});
    SDL_ShowCursor(SDL_DISABLE);  // over this window only: the driver's pointer stands in
    Present(run);
    return true;
}

void CloseWindow(WindowRun& run) {
    // Texture before renderer before window, each belonging to the one after; the pointers are
    // nulled so a second close does nothing.
    if (run.texture) SDL_DestroyTexture(run.texture);
    if (run.renderer) SDL_DestroyRenderer(run.renderer);
    if (run.window) SDL_DestroyWindow(run.window);
    run.texture = nullptr;
    run.renderer = nullptr;
    run.window = nullptr;
}

void TakeFrame(WindowRun& run, uint64_t timeNs, bool withPointer) {
    uint64_t startNs = WallNowNs();
    FrameUpdate update = TakePicture(run.picture, timeNs, withPointer, run.presentNeeded);
    if (!update.rendered) {
        // Stamped even when nothing was rendered, since ShouldShowFrame's four-period rule counts
        // from the last frame taken.
        run.lastFrameWallNs = startNs;
        return;
    }
    run.frameTimeNs = timeNs;
    run.lastFrameWallNs = WallNowNs();
    run.figures.renderNs += run.lastFrameWallNs - startNs;
    // An empty span: the picture is unchanged, and nothing is presented or counted.
    if (update.rows.last < update.rows.first) return;
    Extent size = run.picture.shownSize;
    // A texture yet to be made takes the whole picture.
    if (!run.drawsToSurface && !run.texture) update = {true, {0, size.height - 1}, true};
    uint64_t cpuStartNs = ThreadCpuNs();
    ShowRows(run, update.rows, update.whole);
    run.figures.presentCpuNs += ThreadCpuNs() - cpuStartNs;
    // From the end of rendering to the end of the present.
    run.figures.presentNs += run.lastPresentWallNs - run.lastFrameWallNs;
    ++run.figures.framesPresented;
    if (presentObserver) presentObserver(run.lastPresentWallNs);
}

void PresentAgain(WindowRun& run) { Present(run); }

void ToggleFullscreen(WindowRun& run) {
    run.fullscreen = !run.fullscreen;
    SDL_SetWindowFullscreen(run.window, run.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The clock presents again at a coming tick, at the new size.
    run.presentNeeded = true;
}

PictureRect PictureArea(const WindowRun& run) {
    Extent output = OutputSize(run);
    PictureRect place = PlacePicture(run.picture.shownSize, output, run.options.smooth);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(run.window, &windowWidth, &windowHeight);
    // Output matching the window's points, or no output size: the placement is already in window
    // points.
    if (output.width <= 0 || output.height <= 0 || (windowWidth == output.width && windowHeight == output.height))
        return place;
    // A high-density display: the renderer has more pixels than the window has points.
    auto toWindow = [](int value, int windowLength, int outputLength) {
        // In 64 bits, since the product can pass an int; example: x 200 with a window 800 points
        // wide and output 1600 pixels wide gives 100.
        return static_cast<int>(static_cast<long long>(value) * windowLength / outputLength);
    };
    return {toWindow(place.x, windowWidth, output.width), toWindow(place.y, windowHeight, output.height),
            toWindow(place.width, windowWidth, output.width), toWindow(place.height, windowHeight, output.height)};
}
