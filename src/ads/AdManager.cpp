#include "ads/AdManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/Services.h"
#include "run/GameController.h"

AdManager::AdManager() {
    LoadGameIds();
}

void AdManager::LoadGameIds() {
    engine::JsonReading reading = engine::ReadJsonFile(ConfigPath);
    if (reading.problem == engine::InputProblem::Missing) {
        engine::Log::Write("Ad settings not found: " + ConfigPath);
        return;
    }
    const nlohmann::json& settings = reading.value;
    if (!settings.is_object()) {
        engine::Log::Write("Ad settings unreadable: " +
                           (reading.ok() ? ConfigPath : reading.error));
        return;
    }
    auto textOf = [&settings](const char* key) {
        auto it = settings.find(key);
        return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    app_store_id = textOf("appStoreGameId");
    play_store_id = textOf("playStoreGameId");
}

platform::AdvertisingService* AdManager::Service() {
    return platform::Current().ads;
}

void AdManager::Awake() {
    if (instance) {
        scene().Destroy(&gameObject());
        return;
    }
    instance = this;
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
