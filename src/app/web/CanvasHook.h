#pragma once
// The canvas's part of the frame: the decorated frame is drawn with the GL
// renderer, and a capture reads the game's own picture back from the drawing
// buffer, after which the frame is drawn again before the browser shows it.
// While the WebGL context is lost there is no renderer and nothing is drawn.
// Frames stepped without drawing (catching up) still take their captures.

#include <string>

#include "backends/gles2/GlRenderer.h"
#include "engine/Engine.h"
#include "engine/FrameHook.h"

class CanvasHook : public engine::FrameHook {
  public:
    explicit CanvasHook(const engine::TextureStore& textures) : textures_(textures) {}

    // Draws with renderer from now on; null while the context is lost.
    void SetRenderer(backends::gles2::GlRenderer* renderer) { renderer_ = renderer; }
    // Whether frames are drawn (they are unless a catch-up step says otherwise).
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    // Frames drawn so far.
    long Presented() const { return presented_; }

    bool Presents() const override { return true; }
    void Present(const engine::DrawList& frame) override {
        frame_ = &frame;
        if (!renderer_ || !drawing_) return;
        renderer_->Render(frame, textures_);
        ++presented_;
    }
    bool Capture(const engine::DrawList& picture, const std::string& path) override {
        if (!renderer_) return false;
        renderer_->Render(picture, textures_);
        overlayLost_ = true;
        return renderer_->Capture(path);
    }
    void AfterFrame(engine::Engine&) override {
        if (overlayLost_ && frame_ && renderer_) renderer_->Render(*frame_, textures_);
        overlayLost_ = false;
    }

  private:
    const engine::TextureStore& textures_;
    backends::gles2::GlRenderer* renderer_ = nullptr;
    const engine::DrawList* frame_ = nullptr;
    bool overlayLost_ = false;
    bool drawing_ = true;
    long presented_ = 0;
};
