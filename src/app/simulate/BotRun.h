#pragma once
// One run played by the bot from the first press to its death (or the time cap).

#include <string>
#include <vector>

#include "app/simulate/Bot.h"
#include "app/simulate/RunRecord.h"
#include "app/simulate/SimulatedGame.h"

struct BotRunSettings {
    GameSetup setup;
    BotSettings bot;
    double capSeconds = 600;     // time in play after which the run counts as lived
    bool takeContinues = false;  // watch the video and go on when the offer opens
};

struct BotRunResult {
    RunRecord record;
    std::vector<ScriptedPointerEvent> events;  // every pointer event, by frame, for a replay
    std::string error;                         // the run could not be played
};

BotRunResult RunBot(const BotRunSettings& settings);

// The pointer events in the `run --headless --input` format.
std::string PointerScriptJson(const std::vector<ScriptedPointerEvent>& events);
