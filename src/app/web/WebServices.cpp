/*
 * Builds the browser's ad, link, vibration, share and web request services, installs them for the
 * game and takes them down again. Attach wires them from the bottom up and adds the ad hook last;
 * Detach undoes this. The destructor detaches too, so the engine must still exist at that point
 * unless Detach has already run.
 */
#include "app/web/WebServices.h"

#include <emscripten/emscripten.h>

#include "app/web/HouseAdBridge.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"
#include "services/ServiceSettings.h"

double WebServices::Now() {
    return emscripten_get_now() / 1000.0;
}

WebServices::WebServices(const std::string& assetFolder)
    : adSettings_(
          backends::houseads::LoadHouseAdSettings(assetFolder + "/settings/houseads.json")) {}

WebServices::~WebServices() {
    Detach();
}

void WebServices::Attach(engine::Engine& engine) {
    // Attaching again first drops the previous set, so an earlier hook does not stay behind in the
    // engine.
    Detach();
    ads_ = std::make_unique<backends::houseads::HouseAdService>(engine.mainThread(), &Now,
                                                                adSettings_);
    ExposeHouseAds(ads_.get());
    adapter_ = std::make_unique<backends::web::PageAdAdapter>();
    pageAds_ =
        std::make_unique<backends::web::AdapterAdService>(*adapter_, engine.mainThread(), &Now);
    links_ = std::make_unique<backends::web::WebLinkOpener>(ServiceSettings::Get().storeWebPage);
    platform::Services s;
    s.ads = pageAds_.get();
    s.links = links_.get();
    s.vibrator = &vibrator_;
    s.share = &share_;
    web_ = std::make_unique<backends::web::FetchWebRequest>();
    s.web = web_.get();
    installed_ = std::make_unique<platform::ScopedServices>(s);
    engine_ = &engine;
    adHook_ = std::make_unique<backends::houseads::HouseAdHook>(*ads_, engine.ui().DefaultFont());
    engine.AddFrameHook(*adHook_);
}

void WebServices::Detach() {
    if (engine_ && adHook_) engine_->RemoveFrameHook(*adHook_);
    engine_ = nullptr;
    adHook_.reset();
    // The installed record was given raw pointers, so it goes before the services they point to.
    installed_.reset();
    pageAds_.reset();
    adapter_.reset();
    ExposeHouseAds(nullptr);
    ads_.reset();
    links_.reset();
    web_.reset();
}
