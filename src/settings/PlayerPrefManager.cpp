#include "settings/PlayerPrefManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "settings/PrefItems.h"

void PlayerPrefManager::Start() {
    Items.push_back(std::make_unique<CoinsPrefItem>("Coins", 0, PrefType::Coins));
    Items.push_back(std::make_unique<SharePrefItem>("Share", 0, PrefType::Share));
    Items.push_back(std::make_unique<RatePrefItem>("Rate", 0, PrefType::Rate));
}

void PlayerPrefManager::Update() {
    if (!_isUpdate) return;
    for (const std::unique_ptr<IPrefItem>& item : Items) {
        if (!item->IsUpdate()) continue;
        // A failing subscriber ends this frame's flush here. The error stops at
        // the manager rather than unwinding through the engine's frame, and
        // _isUpdate stays set so the items not reached yet flush next frame.
        try {
            item->Update();
        } catch (const std::exception& e) {
            engine::Log::Write(std::string("PlayerPrefManager: subscriber failed: ") + e.what());
            return;
        } catch (...) {
            engine::Log::Write("PlayerPrefManager: subscriber failed");
            return;
        }
    }
    _isUpdate = false;
}

IPrefItem& PlayerPrefManager::Find(PrefType type) {
    for (const std::unique_ptr<IPrefItem>& item : Instance()->Items)
        if (item->Type() == type) return *item;
    throw std::invalid_argument("no matching item for PrefType " + ToString(type));
}
