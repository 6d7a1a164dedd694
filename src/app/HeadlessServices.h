#pragma once
// The device services of a headless run: recording fakes for share, links and
// vibration, a network that is always offline, and an advertising service whose
// placements are ready at once and whose rewarded video is always watched.

#include <memory>

#include "backends/headless/RecordingLinkOpener.h"
#include "backends/headless/RecordingShareService.h"
#include "backends/headless/RecordingVibrator.h"
#include "backends/headless/ScriptedAdvertisingService.h"
#include "backends/headless/ScriptedWebRequest.h"
#include "platform/Services.h"

namespace engine {
class Engine;
}

class HeadlessServices {
  public:
    HeadlessServices();
    // The ad service delivers its results through the engine's main-thread queue.
    void Attach(engine::Engine& engine);
    // Completes the frame's web requests (offline).
    void AfterFrame();

    backends::RecordingShareService share;
    backends::RecordingLinkOpener links;
    backends::RecordingVibrator vibrator;
    backends::ScriptedWebRequest web;
    std::unique_ptr<backends::ScriptedAdvertisingService> ads;

  private:
    std::unique_ptr<platform::ScopedServices> installed_;
};
