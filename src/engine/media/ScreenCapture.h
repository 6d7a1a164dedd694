#pragma once
// Screen captures without a window: the frame's draw list rendered on the CPU
// and written as a PNG. Hand it to Engine::SetCaptureHandler in headless runs.

#include <string>

#include "engine/media/DrawList.h"
#include "engine/media/TextureStore.h"

namespace engine {

// Renders list with the software rasterizer and writes it to path; false if the list
// has no size or the file cannot be written.
bool CapturePng(const DrawList& list, const TextureStore& textures, const std::string& path);

}  // namespace engine
