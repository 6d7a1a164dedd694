#pragma once
// The one-line JSON result of a headless run, and the death count it includes.
// The replay recorder writes the same line, so a replay's result can be checked.

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "run/GameState.h"

class RunTally {
  public:
    // Call after every frame; true when a run ended in this frame (the game went over).
    bool AfterFrame();
    int Deaths() const { return deaths_; }
    // Whether the game is in a run (past the start screen, not over).
    bool InRun() const { return last_ != GAMESTATE::START && last_ != GAMESTATE::OVER; }

  private:
    int deaths_ = 0;
    GAMESTATE last_ = GAMESTATE::START;
};

// {"state", "distance", "score", "level", "speed", "lastScore", "bestScore", "deaths", "frames"}.
nlohmann::ordered_json RunResult(engine::Engine& engine, const RunTally& tally, int frames);
