/*
 * Runs the game's banner, interstitial and rewarded ads through whichever advertising service the
 * platform currently offers, and does without when there is none. Update drives it by polling each
 * frame: it retries the banner, keeps the screen inset in step, follows the game state and
 * presents an interstitial once its delay is over. Interstitials and rewarded videos share the
 * time of the last shown card, while a finished or failed video reports back to the
 * GameController.
 */
#include "ads/AdManager.h"

#include "components/SingleInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsReader.h"
#include "platform/Services.h"
#include "run/GameController.h"

AdManager::AdManager() {
    LoadSettings();
}

void AdManager::LoadSettings() {
    engine::SettingsReader settings = engine::SettingsReader::FromFile(ConfigPath);
    settings.Text("appStoreGameId", app_store_id);
    settings.Text("playStoreGameId", play_store_id);
    settings.Number("interstitialDelaySeconds", InterstitialDelay, 0, 86400);
    settings.Number("interstitialIntervalSeconds", InterstitialInterval, 0, 86400);
}

platform::AdvertisingService* AdManager::Service() {
    return platform::Current().ads;
}

void AdManager::Awake() {
    // A component that fails to claim the instance stops here, before it initializes the service
    // or marks its object to outlive scene loads.
    if (!ClaimInstance(instance, *this)) return;
    setUpAds();
    scene().DontDestroyOnLoad(&gameObject());
}

double AdManager::Now() {
    return engine().time().unscaledTime;
}

void AdManager::Update() {
    // Retried every frame, because the service may become ready long after Awake.
    if (!isBanneractivated) showBanner();
    ReserveBannerStrip();
    WatchRewardOffer();
    if (m_interstitialPending && Now() >= m_interstitialDueAt) PresentInterstitial();
}

void AdManager::ReserveBannerStrip() {
    platform::AdvertisingService* service = Service();
    // Without a service the strip is 0, which hands any reserved space back.
    int strip =
        service ? service->BannerHeight(engine().screenWidth(), engine().screenHeight()) : 0;
    engine::ScreenInsets insets = engine().screenInsets();
    // Insets are set only when the height differs, not on every frame.
    if (insets.bottom == strip) return;
    insets.bottom = strip;
    engine().SetScreenInsets(insets);
}

// States other than these three leave the flag alone, so an offer made before the run ends is
// still remembered when showInterstitial is called.
void AdManager::WatchRewardOffer() {
    GameController* controller = GameController::Instance.Get();
    if (!controller) return;
    GAMESTATE state = controller->GameState();
    if (state == GAMESTATE::SaveMeOpen || state == GAMESTATE::SaveMe)
        m_rewardOffered = true;
    else if (state == GAMESTATE::PLAY)
        m_rewardOffered = false;  // the run went on: a later death is an ordinary one
}

void AdManager::setUpAds() {
    isBanneractivated = false;
    platform::AdvertisingService* service = Service();
    if (!service) return;
    service->Initialize(app_store_id, false);
    service->Initialize(play_store_id, false);
}

void AdManager::showBanner() {
    platform::AdvertisingService* service = Service();
    if (!service || !service->IsInitialized() || !service->IsReady(play_store_banner)) return;
    service->SetBannerPosition(platform::BannerPosition::BottomCenter);
    service->ShowBanner("banner");
    isBanneractivated = true;
}

bool AdManager::isRewardVideoAvailable() {
    platform::AdvertisingService* service = Service();
    return service && service->IsReady(play_store_reward);
}

void AdManager::showInterstitial() {
    if (m_rewardOffered) {
        // The player has just been offered (or shown) a video: a second ad now
        // would feel like a punishment.
        m_rewardOffered = false;
        engine::Log::Write("Interstitial skipped: a continue was just offered");
        return;
    }
    // Only books the ad; Update presents it. Asked at 100 s with a delay of 2, it is due from 102
    // s, and a second call before then moves the due time back.
    m_interstitialPending = true;
    m_interstitialDueAt = Now() + InterstitialDelay;
}

void AdManager::PresentInterstitial() {
    // Cleared before the checks, so an interstitial turned down below is dropped and not tried
    // again next frame.
    m_interstitialPending = false;
    GameController* controller = GameController::Instance.Get();
    if (controller && controller->GameState() != GAMESTATE::OVER) {
        engine::Log::Write("Interstitial dropped: a new run has begun");
        return;
    }
    // The flag covers the time before any card, when there is no last time to compare. With an
    // interval of 60 and a card at 100 s, 159 s is refused and 160 s passes.
    if (m_anyCardShown && Now() - m_lastCardAt < InterstitialInterval) {
        engine::Log::Write("Interstitial skipped: shown too recently");
        return;
    }
    if (ShowPlacement(play_store_interstitial, {})) {
        m_anyCardShown = true;
        m_lastCardAt = Now();
    }
}

void AdManager::showReward() {
    // The result may arrive after this component is gone, so the handler holds a Ref and tests it
    // instead of capturing a bare pointer.
    engine::Ref<AdManager> self = this;
    if (ShowPlacement(play_store_reward, [self](platform::ShowResult result) {
            if (self) self->AdFinished(result);
        })) {
        // A rewarded video counts as a card too, so it also holds back the next interstitial.
        m_anyCardShown = true;
        m_lastCardAt = Now();
    }
}

// Returns true once the content has been passed to Show. On each false path onResult is discarded
// without being called.
bool AdManager::ShowPlacement(const std::string& placementId,
                              platform::AdvertisingService::ResultHandler onResult) {
    platform::AdvertisingService* service = Service();
    if (!service || !service->IsReady(placementId)) return false;
    std::optional<platform::PlacementContent> content = service->GetPlacementContent(placementId);
    if (!content || !content->showable) return false;
    service->Show(*content, std::move(onResult));
    return true;
}

void AdManager::AdFinished(platform::ShowResult result) {
    GameController* controller = GameController::Instance.Get();
    if (!controller) return;
    switch (result) {
        case platform::ShowResult::Failed:
        // Skipping the video counts the same as a failure: only Finished leads to SaveMe.
        case platform::ShowResult::Skipped:
            controller->OnAdFail(false);
            break;
        case platform::ShowResult::Finished:
            // What OnReward does, in the same order.
            controller->_isSaveMe = false;
            controller->SaveMe();
            break;
    }
}
