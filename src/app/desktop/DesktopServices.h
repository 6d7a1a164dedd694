#pragma once
// The device services of the desktop game: house ads, share to file or
// clipboard, links in the browser, controller rumble and web requests through
// libcurl. Owns them all and installs them for the game.

#include <memory>

#include "app/desktop/DesktopLinkOpener.h"
#include "app/desktop/DesktopShare.h"
#include "app/desktop/PatternVibrator.h"
#include "app/desktop/Toasts.h"
#include "backends/curl/CurlWebRequest.h"
#include "backends/houseads/HouseAdService.h"
#include "platform/Services.h"

namespace engine {
class Engine;
}

class DesktopServices {
  public:
    explicit DesktopServices(backends::houseads::HouseAdSettings adSettings = {});
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Creates the services that post to the engine's main thread and installs
    // everything. Call before the scene loads.
    void Attach(engine::Engine& engine);
    // Uninstalls and drops the services that post to the engine: call before the
    // engine goes away.
    void Detach();
    // Per-frame upkeep (vibration patterns).
    void Update() { vibrator_.Update(); }

    // Null outside Attach .. Detach.
    backends::houseads::HouseAdService* Ads() { return ads_.get(); }
    Toasts& Messages() { return toasts_; }

    // Monotonic seconds since some fixed point: the clock of every desktop service.
    static double Now();

  private:
    backends::houseads::HouseAdSettings adSettings_;
    Toasts toasts_;
    DesktopShare share_;
    DesktopLinkOpener links_;
    GameControllerRumble rumble_;
    PatternVibrator vibrator_;
    std::unique_ptr<backends::CurlWebRequest> web_;
    std::unique_ptr<backends::houseads::HouseAdService> ads_;
    std::unique_ptr<platform::ScopedServices> installed_;
};
