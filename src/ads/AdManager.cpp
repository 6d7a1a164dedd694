#include "ads/AdManager.h"

#include "components/SingleInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsReader.h"
#include "platform/Services.h"
#include "run/GameController.h"

AdManager::AdManager() {
    LoadGameIds();
}

void AdManager::LoadGameIds() {
    engine::SettingsReader settings = engine::SettingsReader::FromFile(ConfigPath);
    settings.Text("appStoreGameId", app_store_id);
    settings.Text("playStoreGameId", play_store_id);
}

platform::AdvertisingService* AdManager::Service() {
    return platform::Current().ads;
}

void AdManager::Awake() {
    if (!ClaimInstance(instance, *this)) return;
    setUpAds();
    scene().DontDestroyOnLoad(&gameObject());
}

void AdManager::Update() {
    if (!isBanneractivated) showBanner();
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
    ShowPlacement(play_store_interstitial, {});
}

void AdManager::showReward() {
    engine::Ref<AdManager> self = this;
    ShowPlacement(play_store_reward, [self](platform::ShowResult result) {
        if (self) self->AdFinished(result);
    });
}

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
