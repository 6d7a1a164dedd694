/*
 * Answers the game's advertising calls from placement records that a test sets up. The setters
 * write to a record, the readiness calls check it against the engine's clock, and Show takes its
 * result from the record's queue and posts it to the main thread. Setters, IsReady and Show create
 * a record for an id not seen before.
 */
#include "backends/headless/ScriptedAdvertisingService.h"

#include <algorithm>

namespace backends {

void ScriptedAdvertisingService::Initialize(const std::string& gameId, bool testMode) {
    initializeCalls.push_back({gameId, testMode});
}

bool ScriptedAdvertisingService::ReadyNow(const Placement& p) const {
    // The sign test keeps -1 from counting as a time already passed. SetReadyAfter with 2 seconds
    // at time 10 stores 12, so this turns true at 12.
    return IsInitialized() && (p.ready || (p.readyAt >= 0 && engine_.time().time >= p.readyAt));
}

bool ScriptedAdvertisingService::IsReady(const std::string& placementId) const {
    Placement& p = placements_[placementId];
    ++p.readyQueries;
    return ReadyNow(p);
}

std::optional<platform::PlacementContent> ScriptedAdvertisingService::GetPlacementContent(
    const std::string& placementId) {
    auto it = placements_.find(placementId);
    // Asks ReadyNow rather than IsReady, so readyQueries counts only the game's explicit
    // questions.
    if (it == placements_.end() || !ReadyNow(it->second)) return std::nullopt;
    return platform::PlacementContent{placementId, it->second.showable};
}

void ScriptedAdvertisingService::Show(const platform::PlacementContent& content,
                                      ResultHandler onResult) {
    shows.push_back({content.placementId, static_cast<bool>(onResult)});
    Placement& p = placements_[content.placementId];
    platform::ShowResult result = defaultOutcome;
    if (!p.outcomes.empty()) {
        result = p.outcomes.front();
        p.outcomes.pop_front();
    }
    // Captures copies, because the posted work outlives this call's locals.
    if (onResult) engine_.mainThread().Post([onResult, result] { onResult(result); });
}

void ScriptedAdvertisingService::SetReady(const std::string& placementId, bool ready) {
    Placement& p = placements_[placementId];
    p.ready = ready;
    // A timer that has already passed would otherwise keep the placement ready.
    if (!ready) p.readyAt = -1;
}

void ScriptedAdvertisingService::SetReadyAfter(const std::string& placementId, double seconds) {
    placements_[placementId].readyAt = engine_.time().time + seconds;
}

void ScriptedAdvertisingService::SetShowable(const std::string& placementId, bool showable) {
    placements_[placementId].showable = showable;
}

void ScriptedAdvertisingService::QueueOutcome(const std::string& placementId,
                                              platform::ShowResult result) {
    placements_[placementId].outcomes.push_back(result);
}

size_t ScriptedAdvertisingService::ShowCount(const std::string& placementId) const {
    return static_cast<size_t>(std::count_if(shows.begin(), shows.end(), [&](const ShowCall& s) {
        return s.placementId == placementId;
    }));
}

int ScriptedAdvertisingService::ReadyQueries(const std::string& placementId) const {
    auto it = placements_.find(placementId);
    return it == placements_.end() ? 0 : it->second.readyQueries;
}

}  // namespace backends
