#pragma once
// Talks to the advertising service: initialises it at start, keeps a banner at
// the bottom centre once one can be shown (and the screen strip it needs free
// of the game), shows an interstitial when a run ends and the rewarded video
// that pays for a continue, and hands the video's outcome to the run controller.
// The game identifiers and the interstitial's pacing come from a settings file.
//
// Every run that ends asks for an interstitial, but the card waits until the
// player has seen the death and the result screen, is dropped when a new run
// has begun by then or when the death came straight from a continue offer, and
// shows at most once per interval (a rewarded video counts as a card too).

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
    // Seconds from a death to its interstitial ("interstitialDelaySeconds").
    float InterstitialDelay = 1.5f;
    // Least seconds between two full-screen cards ("interstitialIntervalSeconds").
    float InterstitialInterval = 60;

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
    // Asks for the interstitial after a death; it shows later if still wanted.
    void showInterstitial();
    // An interstitial is waiting for its moment.
    bool IsInterstitialPending() const { return m_interstitialPending; }
    // Shows the rewarded video if one is ready; its outcome goes to AdFinished.
    void showReward();
    // Outcome of the rewarded video, on the main thread.
    void AdFinished(platform::ShowResult result);

  private:
    void LoadSettings();
    double Now();
    // Notes a continue offer on screen: the death that follows it skips its card.
    void WatchRewardOffer();
    // Leaves the banner's strip of the screen to the banner.
    void ReserveBannerStrip();
    void PresentInterstitial();
    static platform::AdvertisingService* Service();
    // Shows the ready, showable content of a placement; false when there is none.
    static bool ShowPlacement(const std::string& placementId,
                              platform::AdvertisingService::ResultHandler onResult);

    bool m_interstitialPending = false;
    double m_interstitialDueAt = 0;
    double m_lastCardAt = 0;
    bool m_anyCardShown = false;
    bool m_rewardOffered = false;
};
