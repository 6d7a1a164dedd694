#pragma once
// The browser's advertising service over the page's ad adapter: it loads an
// interstitial and a rewarded advertisement once initialised, and each again
// after it was shown; a placement is ready while its advertisement is loaded
// and not on screen. Failed loads are tried again, no sooner than
// kRetrySeconds after the failure, when the game next asks. Results reach
// their handlers through the main-thread work queue, never inside a call.

#include <functional>
#include <optional>
#include <string>

#include "backends/web/AdAdapter.h"
#include "engine/core/WorkQueue.h"
#include "platform/AdvertisingService.h"

namespace backends::web {

class AdapterAdService : public platform::AdvertisingService, private AdAdapterListener {
  public:
    using Clock = std::function<double()>;  // monotonic seconds
    static constexpr double kRetrySeconds = 30;

    // Placement names of the game, as the adapter gets them.
    static constexpr const char* kBanner = "banner";
    static constexpr const char* kInterstitial = "interstitial";
    static constexpr const char* kRewardedVideo = "rewardedVideo";

    // adapter and mainThread must outlive the service.
    AdapterAdService(AdAdapter& adapter, engine::WorkQueue& mainThread, Clock clock);
    ~AdapterAdService() override;
    AdapterAdService(const AdapterAdService&) = delete;
    AdapterAdService& operator=(const AdapterAdService&) = delete;

    // Every identifier goes to the adapter (the game gives one per store, in
    // order); loading starts with the first.
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placementId) const override;
    std::optional<platform::PlacementContent> GetPlacementContent(
        const std::string& placementId) override;
    void Show(const platform::PlacementContent& content, ResultHandler onResult = {}) override;
    void SetBannerPosition(platform::BannerPosition position) override { position_ = position; }
    void ShowBanner(const std::string& placementId) override;
    int BannerHeight(int width, int height) const override;

  private:
    struct Slot {
        AdKind kind;
        const char* placementId;
        enum class State { Idle, Loading, Loaded, Failed } state = State::Idle;
        double failedAt = 0;
    };

    void OnLoaded(AdKind kind, bool ok) override;
    void OnInterstitialClosed() override;
    void OnRewardedResult(RewardedResult result) override;

    Slot* Find(const std::string& placementId) const;
    void Load(Slot& slot) const;
    void Finish(AdKind kind, platform::ShowResult result);
    void Deliver(ResultHandler handler, platform::ShowResult result);

    AdAdapter& adapter_;
    engine::WorkQueue& mainThread_;
    Clock clock_;
    // Mutable: asking about a placement whose load failed long enough ago loads it again.
    mutable Slot interstitial_{AdKind::Interstitial, kInterstitial};
    mutable Slot rewarded_{AdKind::Rewarded, kRewardedVideo};
    bool initialized_ = false;
    bool bannerShown_ = false;
    platform::BannerPosition position_ = platform::BannerPosition::BottomCenter;
    std::optional<AdKind> showing_;
    ResultHandler onResult_;
};

}  // namespace backends::web
