#pragma once
// Screen captures without a window: the frame's draw list rendered on the CPU
// and written as a PNG: the capture of headless runs and tools.

#include <string>

#include "engine/FrameHook.h"
#include "engine/media/DrawList.h"
#include "engine/media/TextureStore.h"

namespace engine {

// Renders list with the software rasterizer and writes it to path; false if the list
// has no size or the file cannot be written.
bool CapturePng(const DrawList& list, const TextureStore& textures, const std::string& path);

// Takes the engine's screen captures with CapturePng.
class SoftwareCapture : public FrameHook {
  public:
    explicit SoftwareCapture(const TextureStore& textures) : textures_(textures) {}
    bool Capture(const DrawList& picture, const std::string& path) override {
        return CapturePng(picture, textures_, path);
    }

  private:
    const TextureStore& textures_;
};

}  // namespace engine
