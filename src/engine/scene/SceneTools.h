#pragma once
// Scene file tools as library calls (the command line wires them up). Component
// types must be registered before calling either.

#include <string>
#include <vector>

#include "engine/scene/SceneBuilder.h"

namespace engine {

// Every problem of the scene file, one message each; empty when it loads.
std::vector<std::string> CheckSceneFile(const std::string& path, const AudioClipLookup& clips = {});

// Builds the scene in a headless engine (no component is woken) and lets every
// component that implements ICapturable capture its values, which are written
// into that component's "fields" in the file; the rest of the file is kept as it
// was. The file is rewritten pretty-printed (2-space indent) via a temporary file
// and a rename. false with error set when the scene is broken or the file cannot
// be written; the file is then unchanged.
bool CaptureSceneFile(const std::string& path, std::string& error,
                      const AudioClipLookup& clips = {});

}  // namespace engine
