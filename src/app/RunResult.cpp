/*
 * Follows the game's state from frame to frame to count deaths, and gathers the closing figures
 * into JSON with a fixed key order.
 */
#include "app/RunResult.h"

#include <string>

#include "engine/store/PreferenceStore.h"
#include "run/Constants.h"
#include "run/GameController.h"

bool RunTally::AfterFrame() {
    if (!GameController::Instance) return false;
    GAMESTATE now = GameController::Instance->GameState();
    // Counts the change, not the state: a game that stays over for 50 frames adds one death.
    bool ended = now == GAMESTATE::OVER && last_ != GAMESTATE::OVER;
    if (ended) ++deaths_;
    last_ = now;
    return ended;
}

nlohmann::ordered_json RunResult(engine::Engine& e, const RunTally& tally, int frames) {
    nlohmann::ordered_json result;
    GameController* gc = GameController::Instance.Get();
    result["state"] = gc ? std::string(GameStateName(gc->GameState())) : "NONE";
    result["distance"] = gc ? gc->MovedDistance() : 0.0f;
    result["score"] = gc ? gc->RoundedDistance() : 0.0f;
    result["level"] = gc ? gc->m_level : 1;
    result["speed"] = gc ? gc->SpeedRunDown : 0.0f;
    result["lastScore"] = e.prefs().GetFloat(Constants::LAST_SCORE, 0);
    result["bestScore"] = e.prefs().GetFloat(Constants::BEST_SCORE, 0);
    result["deaths"] = tally.Deaths();
    result["frames"] = frames;
    return result;
}
