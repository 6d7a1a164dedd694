/*
 * Connects AdAdapter to a JavaScript object on the page. Calls go out through Module.ffAdsCall,
 * which the constructor installs before anything else can need it; it logs and rethrows failures,
 * and each wrapper catches them and carries on or supplies a substitute answer. Answers come back
 * through the exported C functions, which turn numeric codes into enums for the listener of the
 * adapter in gLive. Without a live adapter or a listener, an answer is dropped.
 */
#include "backends/web/PageAdAdapter.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cmath>

namespace {

// The adapter constructed last. The exported functions are plain C and have no object of their
// own, so they find the listener through it.
backends::web::PageAdAdapter* gLive = nullptr;

// clang-format off
// Calls method of the page's adapter (a dotted path such as "banner.show")
// with args; a missing adapter or method, or one that throws, is reported and
// gives undefined.
EM_JS(void, ff_ads_define_call, (), {
    if (Module.ffAdsCall) return;
    Module.ffAdsCall = function(method, args) {
        var adapter = window.fingerfallAds;
        var path = method.split('.');
        var owner = adapter;
        // Stops one name short of the end: for "banner.show", owner becomes adapter.banner and f
        // its show. A missing link ends the walk early and leaves f falsy.
        for (var i = 0; owner && i < path.length - 1; ++i) owner = owner[path[i]];
        var f = owner && owner[path[path.length - 1]];
        if (typeof f !== 'function') {
            console.warn("Ads: the page's adapter has no " + method);
            // Thrown outside the try below, so a missing method is logged once, not twice.
            throw new Error('no ' + method);
        }
        try {
            // apply passes owner as this, so the adapter's methods can reach their own object.
            return f.apply(owner, args);
        } catch (e) {
            console.warn("Ads: the adapter's " + method + " failed: " + e);
            throw e;
        }
    };
});

EM_JS(void, ff_ads_init, (const char* gameId, int testMode), {
    try { Module.ffAdsCall('init', [UTF8ToString(gameId), !!testMode]); } catch (e) {}
});

EM_JS(void, ff_ads_banner_show, (const char* placement, int top), {
    try { Module.ffAdsCall('banner.show', [UTF8ToString(placement), top ? 'top' : 'bottom']); } catch (e) {}
});

EM_JS(void, ff_ads_banner_hide, (), {
    try { Module.ffAdsCall('banner.hide', []); } catch (e) {}
});

// CSS pixels; 0 when the adapter gives no usable height.
EM_JS(double, ff_ads_banner_height, (double cssWidth, double cssHeight), {
    try {
        // Number turns undefined into NaN, which isFinite rejects, so a missing height becomes 0
        // just as a negative or infinite one does.
        var h = Number(Module.ffAdsCall('banner.height', [cssWidth, cssHeight]));
        return isFinite(h) && h > 0 ? h : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(double, ff_ads_pixel_ratio, (), { return window.devicePixelRatio || 1; });

// kind 0: interstitial, 1: rewarded. Each answer is passed on once.
EM_JS(void, ff_ads_load, (int kind, const char* placement), {
    var done = false;
    function loaded(ok) {
        // An adapter may call back twice, or call back and then throw; only the first outcome
        // counts.
        if (done) return;
        done = true;
        Module._ff_ads_loaded(kind, ok ? 1 : 0);
    }
    try {
        Module.ffAdsCall((kind ? 'rewarded' : 'interstitial') + '.load', [UTF8ToString(placement), loaded]);
    } catch (e) {
        // Put off to a later task because AdAdapter promises never to answer inside the call that
        // asked.
        setTimeout(function() { loaded(false); }, 0);
    }
});

// Rewarded results: 0 completed, 1 skipped, 2 failed (anything else is a failure).
EM_JS(void, ff_ads_show, (int kind, const char* placement), {
    var done = false;
    function closed() {
        if (done) return;
        done = true;
        Module._ff_ads_closed();
    }
    function result(what) {
        if (done) return;
        done = true;
        Module._ff_ads_rewarded(what === 'completed' ? 0 : what === 'skipped' ? 1 : 2);
    }
    try {
        Module.ffAdsCall((kind ? 'rewarded' : 'interstitial') + '.show',
                         [UTF8ToString(placement), kind ? result : closed]);
    } catch (e) {
        // An interstitial that cannot be shown counts as closed and a rewarded one as failed. Some
        // answer has to come, or the service would keep showing_ set and refuse every later Show.
        setTimeout(function() { kind ? result('failed') : closed(); }, 0);
    }
});
// clang-format on

}  // namespace

extern "C" {

// The page's adapter answers through these.
EMSCRIPTEN_KEEPALIVE void ff_ads_loaded(int kind, int ok) {
    if (auto* listener = backends::web::PageAdAdapter::LiveListener())
        listener->OnLoaded(
            kind ? backends::web::AdKind::Rewarded : backends::web::AdKind::Interstitial, ok != 0);
}

EMSCRIPTEN_KEEPALIVE void ff_ads_closed() {
    if (auto* listener = backends::web::PageAdAdapter::LiveListener())
        listener->OnInterstitialClosed();
}

EMSCRIPTEN_KEEPALIVE void ff_ads_rewarded(int result) {
    using backends::web::RewardedResult;
    if (auto* listener = backends::web::PageAdAdapter::LiveListener())
        listener->OnRewardedResult(result == 0   ? RewardedResult::Completed
                                   : result == 1 ? RewardedResult::Skipped
                                                 : RewardedResult::Failed);
}
}

namespace backends::web {

PageAdAdapter::PageAdAdapter() {
    ff_ads_define_call();
    gLive = this;
}

PageAdAdapter::~PageAdAdapter() {
    // A newer adapter may have taken over gLive; destroying the older one must not cut it off.
    if (gLive == this) gLive = nullptr;
}

AdAdapterListener* PageAdAdapter::LiveListener() {
    return gLive ? gLive->listener_ : nullptr;
}

void PageAdAdapter::Initialize(const std::string& gameId, bool testMode) {
    ff_ads_init(gameId.c_str(), testMode);
}

void PageAdAdapter::ShowBanner(const std::string& placementId, platform::BannerPosition position) {
    ff_ads_banner_show(placementId.c_str(), position == platform::BannerPosition::TopCenter);
}

void PageAdAdapter::HideBanner() {
    ff_ads_banner_hide();
}

int PageAdAdapter::BannerHeight(int width, int height) {
    // The page measures in CSS pixels, the game in device pixels. At a ratio of 1.5, a 1080 x 1920
    // screen is passed as 720 x 1280, and a banner 33 high comes back as 49.5, rounded up to 50.
    double ratio = ff_ads_pixel_ratio();
    double css = ff_ads_banner_height(width / ratio, height / ratio);
    // Covers the banner's last partial pixel, but not a rounding error's worth more.
    return static_cast<int>(std::ceil(css * ratio - 1e-6));
}

void PageAdAdapter::Load(AdKind kind, const std::string& placementId) {
    ff_ads_load(kind == AdKind::Rewarded, placementId.c_str());
}

void PageAdAdapter::Show(AdKind kind, const std::string& placementId) {
    ff_ads_show(kind == AdKind::Rewarded, placementId.c_str());
}

}  // namespace backends::web
