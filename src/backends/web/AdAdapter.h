#pragma once
// What the browser game asks of the page's advertising adapter (web/ads/): a
// banner (shown, hidden, and the height it takes), and interstitial and
// rewarded advertisements that load and then show. The adapter answers later,
// through the listener it was given: never inside one of these calls.

#include <string>

#include "platform/AdvertisingService.h"

namespace backends::web {

enum class AdKind { Interstitial, Rewarded };

// How the adapter ends a rewarded advertisement.
enum class RewardedResult { Completed, Skipped, Failed };

class AdAdapterListener {
  public:
    virtual ~AdAdapterListener() = default;
    // The load of an advertisement of this kind ended; ok: it can be shown.
    virtual void OnLoaded(AdKind kind, bool ok) = 0;
    // The shown interstitial was closed.
    virtual void OnInterstitialClosed() = 0;
    virtual void OnRewardedResult(RewardedResult result) = 0;
};

class AdAdapter {
  public:
    virtual ~AdAdapter() = default;
    // Where the answers go; set once, before any other call.
    virtual void SetListener(AdAdapterListener* listener) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual void ShowBanner(const std::string& placementId, platform::BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    // Pixels of a width x height screen the banner takes at its edge.
    virtual int BannerHeight(int width, int height) = 0;
    virtual void Load(AdKind kind, const std::string& placementId) = 0;
    virtual void Show(AdKind kind, const std::string& placementId) = 0;
};

}  // namespace backends::web
