#pragma once
// The page's advertising adapter (window.fingerfallAds, chosen by
// web/ads/adapter.js) seen from the game. Its answers come back through
// exported functions to the one live PageAdAdapter; answers for an adapter
// that is gone are dropped. An adapter call that throws is logged, and a load
// or show that threw is answered as failed.

#include "backends/web/AdAdapter.h"

namespace backends::web {

class PageAdAdapter : public AdAdapter {
  public:
    PageAdAdapter();
    ~PageAdAdapter() override;
    PageAdAdapter(const PageAdAdapter&) = delete;
    PageAdAdapter& operator=(const PageAdAdapter&) = delete;

    void SetListener(AdAdapterListener* listener) override { listener_ = listener; }
    void Initialize(const std::string& gameId, bool testMode) override;
    void ShowBanner(const std::string& placementId, platform::BannerPosition position) override;
    void HideBanner() override;
    // The adapter answers in CSS pixels; the game's screen is the CSS size
    // times the device pixel ratio.
    int BannerHeight(int width, int height) override;
    void Load(AdKind kind, const std::string& placementId) override;
    void Show(AdKind kind, const std::string& placementId) override;

    // Where the page's answers go (null when no adapter is live).
    static AdAdapterListener* LiveListener();

  private:
    AdAdapterListener* listener_ = nullptr;
};

}  // namespace backends::web
