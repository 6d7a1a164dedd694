#pragma once
// Talks to the advertising service: initialises it at start, keeps a banner at
// the bottom centre once one can be shown, shows an interstitial when a run
// ends and the rewarded video that pays for a continue, and hands the video's
// outcome to the run controller. The game identifiers come from a settings file.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "platform/AdvertisingService.h"

class AdManager : public engine::Component {
    FF_COMPONENT(AdManager)
  public:
    static inline engine::Ref<AdManager> instance;
    // The settings file with "appStoreGameId" and "playStoreGameId"; the app points
    // it into its asset folder before the scene loads.
    static inline std::string ConfigPath;

    std::string play_store_id;  // game identifier for the Android store
    std::string app_store_id;   // game identifier for the iOS store
    std::string play_store_banner = "banner";
    std::string play_store_interstitial = "interstitial";
    std::string play_store_reward = "rewardedVideo";
    bool isBanneractivated = false;  // the banner has been shown

    // Reads the game identifiers from ConfigPath.
    AdManager();

    static void Reflect(engine::TypeBuilder<AdManager>&) {}

    void Awake() override;
    void Update() override;

    // Initialises the service with both game identifiers.
    void setUpAds();
    // Shows the banner once the service can.
    void showBanner();
    // Whether the rewarded video placement is ready.
    bool isRewardVideoAvailable();
    // Shows the interstitial if one is ready; nothing waits for it.
    void showInterstitial();
    // Shows the rewarded video if one is ready; its outcome goes to AdFinished.
    void showReward();
    // Outcome of the rewarded video, on the main thread.
    void AdFinished(platform::ShowResult result);

  private:
    void LoadGameIds();
    static platform::AdvertisingService* Service();
    // Shows the ready, showable content of a placement; false when there is none.
    static bool ShowPlacement(const std::string& placementId,
                              platform::AdvertisingService::ResultHandler onResult);
};
