#pragma once
// The page's canvas with a WebGL 1 context: its drawing buffer is kept at its
// CSS size times the device pixel ratio (capped: past 3 a phone only spends
// fill rate), and a lost context is noticed and, once the browser restores
// it, handed back so the front end can make its renderer again.

#include <emscripten/html5_webgl.h>

#include <memory>
#include <string>

namespace backends::web {

class WebCanvas {
  public:
    static constexpr double kMaxPixelRatio = 3;

    // Makes a WebGL 1 context on the canvas matching selector current; null
    // with the reason in error when the browser has no WebGL.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string* error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Matches the drawing buffer to the canvas's CSS size and the pixel ratio
    // now (rotation, a resized window, an address bar sliding away, a zoom);
    // true when the size changed. Cheap when nothing did.
    bool Refit();
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The context is lost: nothing can be drawn until it comes back.
    bool Lost() const { return lost_; }
    // True once after the browser restored a lost context: everything made
    // in the old one (programs, buffers, textures) is gone.
    bool TakeRestored();

  private:
    explicit WebCanvas(std::string selector) : selector_(std::move(selector)) {}
    static EM_BOOL OnLost(int, const void*, void* self);
    static EM_BOOL OnRestored(int, const void*, void* self);

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int width_ = 0, height_ = 0;
    bool lost_ = false, restored_ = false;
};

}  // namespace backends::web
