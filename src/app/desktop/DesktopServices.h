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
#include "backends/houseads/HouseAdHook.h"
#include "backends/houseads/HouseAdService.h"
#include "engine/FrameHook.h"
#include "platform/Services.h"

// In the engine's frame: the house ads take pointers first and draw over the
// game, then the messages draw over them; the vibrator plays its patterns.
class DesktopServices : public engine::FrameHook {
  public:
    explicit DesktopServices(backends::houseads::HouseAdSettings adSettings = {});
    ~DesktopServices() override;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Creates the services that post to the engine's main thread, installs
    // everything and joins the engine's frame. Call before the scene loads.
    void Attach(engine::Engine& engine);
    // Leaves the frame, uninstalls and drops the services that post to the engine:
    // call before the engine goes away.
    void Detach();

    void Decorate(engine::DrawList& frame) override { toasts_.Draw(frame, font_); }
    // Per-frame upkeep (vibration patterns).
    void AfterFrame(engine::Engine&) override { vibrator_.Update(); }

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
    std::unique_ptr<backends::houseads::HouseAdHook> adHook_;
    std::unique_ptr<platform::ScopedServices> installed_;
    engine::Engine* engine_ = nullptr;
    const engine::Font* font_ = nullptr;
};
