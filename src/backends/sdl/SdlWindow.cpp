/*
 * Opens an OpenGL ES 2.0 window in stages: a look for a display, SDL's video subsystem, the
 * window, then the context, with null and a reason when a stage fails. Until the SdlWindow object
 * exists, Open has to quit the subsystem itself; from then on the destructor does it. Size queries
 * and swaps go straight to SDL.
 */
#include "backends/sdl/SdlWindow.h"

#include <string_view>

#include "backends/sdl/QuietStderr.h"

namespace backends::sdl {

namespace {

// Must run before any cleanup, because further SDL calls may replace the error it reads.
bool Fail(std::string* error, const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return false;
}

// Without a display SDL settles for drivers that show nothing: the game would
// run unseen until killed. They are taken only when asked for by name.
bool DrawsNowhere(const char* driver) {
    if (!driver) return true;
    std::string_view name = driver;
    return (name == "offscreen" || name == "dummy" || name == "evdev") &&
           !SDL_getenv("SDL_VIDEODRIVER");
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string* error) {
#if defined(__linux__)
    // Setting SDL_VIDEODRIVER skips this check, so a driver asked for by name can start without a
    // display.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        if (error) *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
#endif
    bool started;
    {
        // Display libraries probed in turn print their own complaints; SDL's error says it.
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        Fail(error, "SDL video");
        return nullptr;
    }
    if (DrawsNowhere(SDL_GetCurrentVideoDriver())) {
        // The driver's name has to be read before the subsystem quits, after which there is no
        // current driver.
        if (error)
            *error = std::string("no display (SDL found only its \"") +
                     (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") +
                     "\" driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here each early return destroys this object, whose destructor quits the subsystem and
    // skips the handles that are still null.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window->window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window->window_) {
        Fail(error, "SDL window");
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        Fail(error, "OpenGL ES 2.0 context");
        return nullptr;
    }
    window->SetVsync(true);
    return window;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

// Acts on the current context, so Open calls it only after creating one. A refused request for
// vsync leaves vsync_ false, which tells the caller to pace frames itself.
bool SdlWindow::SetVsync(bool on) {
    bool ok = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    vsync_ = on && ok;
    return ok;
}

}  // namespace backends::sdl
