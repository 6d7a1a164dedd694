#pragma once
// The desktop window: resizable, high-DPI aware, with an OpenGL ES 2.0
// context made current on the calling thread.

#include <SDL.h>

#include <memory>
#include <string>

namespace backends::sdl {

class SdlWindow {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Opens the window (size in screen units) and its GL context; null with the
    // reason in error when SDL or the driver refuses.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width = kDefaultWidth,
                                           int height = kDefaultHeight,
                                           std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Drawable size in pixels (larger than the window size on high-DPI screens).
    int Width() const;
    int Height() const;
    // Presents the rendered frame.
    void Swap();
    // Asks for vsync on or off; false when the driver refuses (Xvfb always does).
    bool SetVsync(bool on);
    // Whether swaps wait for the display: if not, pace frames with FramePacer.
    bool Vsync() const { return vsync_; }
    SDL_Window* Handle() const { return window_; }

  private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace backends::sdl
