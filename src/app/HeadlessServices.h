#pragma once
// The device services of a headless run: recording fakes for share, links and
// vibration, a network that is always offline, and an advertising service whose
// placements are ready at once and whose rewarded video is always watched.

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/RecordingLinkOpener.h"
#include "backends/headless/RecordingShareService.h"
#include "backends/headless/RecordingVibrator.h"
#include "backends/headless/ScriptedAdvertisingService.h"
#include "backends/headless/ScriptedWebRequest.h"
#include "engine/FrameHook.h"
#include "engine/media/ScreenCapture.h"
#include "platform/Services.h"

class HeadlessServices : public engine::FrameHook {
  public:
    HeadlessServices();
    // Installs the services and joins the engine's frame; the ad service delivers
    // its results through the engine's main-thread queue.
    void Attach(engine::Engine& engine);
    // Captures: the software rasterizer.
    bool Capture(const engine::DrawList& picture, const std::string& path) override;
    // Completes the frame's web requests (offline).
    void AfterFrame(engine::Engine& engine) override;

    backends::RecordingShareService share;
    backends::RecordingLinkOpener links;
    backends::RecordingVibrator vibrator;
    backends::ScriptedWebRequest web;
    std::unique_ptr<backends::ScriptedAdvertisingService> ads;
    std::vector<std::string> failedCaptures;  // files a capture could not write

  private:
    std::unique_ptr<platform::ScopedServices> installed_;
    const engine::TextureStore* textures_ = nullptr;
};
