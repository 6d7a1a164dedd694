/*
 * Links the page's script to one house-ad service through exported C functions. Calls go in
 * through the ff_house functions to the service in gAds; the outcome of a shown ad comes back
 * later through ff_house_done, which calls the script's done if the adapter object exists.
 */
#include "app/web/HouseAdBridge.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <optional>
#include <string>

namespace {

// Not owned: whoever exposes a service must take it away with null before destroying it.
backends::houseads::HouseAdService* gAds = nullptr;

// clang-format off
// result: 0 finished, 1 skipped, 2 failed.
EM_JS(void, ff_house_done, (const char* placement, int result), {
    if (window.fingerfallHouseAds) window.fingerfallHouseAds.done(UTF8ToString(placement), result);
});
// clang-format on

int ResultCode(platform::ShowResult result) {
    // The codes must match those listed at ff_house_done; a value outside the enum counts as
    // failed.
    switch (result) {
        case platform::ShowResult::Finished:
            return 0;
        case platform::ShowResult::Skipped:
            return 1;
        case platform::ShowResult::Failed:
            return 2;
    }
    return 2;
}

}  // namespace

void ExposeHouseAds(backends::houseads::HouseAdService* ads) {
    gAds = ads;
}

extern "C" {

// C linkage keeps the plain name for the script, and KEEPALIVE stops the linker from dropping a
// function that no C++ code calls.
EMSCRIPTEN_KEEPALIVE void ff_house_init(const char* gameId, int testMode) {
    if (gAds) gAds->Initialize(gameId, testMode != 0);
}

EMSCRIPTEN_KEEPALIVE int ff_house_ready(const char* placement) {
    return gAds && gAds->IsReady(placement) ? 1 : 0;
}

// Opens the placement's card; false when it cannot be shown now. The result
// comes later through the adapter's done().
EMSCRIPTEN_KEEPALIVE int ff_house_show(const char* placement) {
    // After a 0 from here no done() follows, as Show was not called.
    if (!gAds) return 0;
    std::optional<platform::PlacementContent> content = gAds->GetPlacementContent(placement);
    if (!content || !content->showable) return 0;
    // A copy, because the result may arrive after the caller's string is gone.
    std::string id = placement;
    gAds->Show(*content, [id](platform::ShowResult result) {
        ff_house_done(id.c_str(), ResultCode(result));
    });
    return 1;
}

EMSCRIPTEN_KEEPALIVE void ff_house_banner_show(const char* placement, int top) {
    if (!gAds) return;
    gAds->SetBannerPosition(top ? platform::BannerPosition::TopCenter
                                : platform::BannerPosition::BottomCenter);
    gAds->ShowBanner(placement);
}

EMSCRIPTEN_KEEPALIVE void ff_house_banner_hide() {
    if (gAds) gAds->HideBanner();
}

// In the screen's pixels.
EMSCRIPTEN_KEEPALIVE int ff_house_banner_height(int width, int height) {
    return gAds ? gAds->BannerHeight(width, height) : 0;
}
}
