/*
 * Builds the desktop services and ties them to a running engine. Toasts, sharing, links and rumble
 * live as long as this object, while web requests and ads need the engine's main thread and so
 * exist only from Attach to Detach.
 */
#include "app/desktop/DesktopServices.h"

#include <chrono>

#include "backends/sdl/SdlSystem.h"
#include "engine/Engine.h"
#include "engine/ui/UISystem.h"

double DesktopServices::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DesktopServices::DesktopServices(backends::houseads::HouseAdSettings adSettings)
    : adSettings_(std::move(adSettings)),
      toasts_(&Now),
      share_(toasts_, &DesktopShare::SdlClipboard),
      links_(toasts_, &backends::sdl::OpenUrl),
      vibrator_(rumble_, &Now) {}

DesktopServices::~DesktopServices() {
    Detach();
}

void DesktopServices::Attach(engine::Engine& engine) {
    // Undoes an earlier Attach, so that the hooks do not join the frame twice.
    Detach();
    web_ = std::make_unique<backends::CurlWebRequest>(engine.mainThread());
    ads_ = std::make_unique<backends::houseads::HouseAdService>(engine.mainThread(), &Now,
                                                                adSettings_);
    platform::Services s;
    s.share = &share_;
    s.links = &links_;
    s.vibrator = &vibrator_;
    s.web = web_.get();
    s.ads = ads_.get();
    installed_ = std::make_unique<platform::ScopedServices>(s);
    engine_ = &engine;
    font_ = engine.ui().DefaultFont();
    adHook_ = std::make_unique<backends::houseads::HouseAdHook>(*ads_, font_);
    engine.AddFrameHook(*adHook_);
    engine.AddFrameHook(*this);
}

// Takes things down from user to used: the hooks leave the frame, the ad hook goes before the ads
// it refers to, and the installed pointers go before the services behind them. A second call finds
// nothing left to do.
void DesktopServices::Detach() {
    if (engine_) {
        engine_->RemoveFrameHook(*this);
        if (adHook_) engine_->RemoveFrameHook(*adHook_);
        engine_ = nullptr;
    }
    adHook_.reset();
    installed_.reset();
    web_.reset();
    ads_.reset();
}
