#pragma once
// The device services of the browser game: sharing, links in new tabs,
// vibration, web requests, and advertising through the page's ad adapter
// (web/ads/). The house ads (settings from the asset folder), drawn over the
// game and taking pointers first, are there for the page's house adapter.

#include <memory>
#include <string>

#include "backends/houseads/HouseAdHook.h"
#include "backends/houseads/HouseAdService.h"
#include "backends/web/AdapterAdService.h"
#include "backends/web/FetchWebRequest.h"
#include "backends/web/PageAdAdapter.h"
#include "backends/web/WebLinkOpener.h"
#include "backends/web/WebShareService.h"
#include "backends/web/WebVibrator.h"
#include "platform/Services.h"

namespace engine {
class Engine;
}

class WebServices {
  public:
    explicit WebServices(const std::string& assetFolder);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    // Creates the ad service (it posts to the engine's main thread), installs the
    // services and adds the ad hook to the frame. Call before the scene loads.
    void Attach(engine::Engine& engine);
    // Leaves the frame and uninstalls: call before the engine goes away.
    void Detach();

    // The house ads; null outside Attach .. Detach.
    backends::houseads::HouseAdService* Ads() { return ads_.get(); }

    // Monotonic seconds: the clock of the browser's services.
    static double Now();

  private:
    backends::houseads::HouseAdSettings adSettings_;
    std::unique_ptr<backends::houseads::HouseAdService> ads_;
    std::unique_ptr<backends::houseads::HouseAdHook> adHook_;
    std::unique_ptr<backends::web::PageAdAdapter> adapter_;
    std::unique_ptr<backends::web::AdapterAdService> pageAds_;
    std::unique_ptr<backends::web::WebLinkOpener> links_;
    backends::web::WebVibrator vibrator_;
    backends::web::WebShareService share_;
    std::unique_ptr<backends::web::FetchWebRequest> web_;
    std::unique_ptr<platform::ScopedServices> installed_;
    engine::Engine* engine_ = nullptr;
};
