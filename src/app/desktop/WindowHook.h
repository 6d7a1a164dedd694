#pragma once

#include "backends/gles2/GlRenderer.h"
#include "engine/FrameHook.h"
#include "engine/media/TextureStore.h"

// The window's part of the frame: the decorated frame is drawn, and a capture
// reads the game's own picture back from the framebuffer, after which the frame
// is drawn again before the loop shows it.
class WindowHook : public engine::FrameHook {
  public:
    WindowHook(backends::gles2::GlRenderer& renderer, const engine::TextureStore& textures)
        : renderer_(renderer), textures_(textures) {}

    bool Presents() const override { return true; }
    void Present(const engine::DrawList& frame) override {
        frame_ = &frame;
        renderer_.Render(frame, textures_);
    }
    bool Capture(const engine::DrawList& picture, const std::string& path) override {
        renderer_.Render(picture, textures_);
        overlayLost_ = true;
        return renderer_.Capture(path);
    }
    void AfterFrame(engine::Engine&) override {
        if (overlayLost_ && frame_) renderer_.Render(*frame_, textures_);
        overlayLost_ = false;
    }

  private:
    backends::gles2::GlRenderer& renderer_;
    const engine::TextureStore& textures_;
    const engine::DrawList* frame_ = nullptr;
    bool overlayLost_ = false;
};
