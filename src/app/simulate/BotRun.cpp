/*
 * Plays one run by alternating bot and game: the bot sees the world and steers, a move is queued,
 * and the game steps once. RunBot owns that loop and fills the record from the game's log
 * afterwards. TakeContinue steps the same game through the offer panel and hands the loop a new
 * finger position. PointerScriptJson turns the events kept by the game into text.
 */
#include "app/simulate/BotRun.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using engine::PointerEventType;

// Taps the continue panel's video button after the bot's reaction time, then presses
// where the bot sees it safest once the continue is granted; false when that fails.
bool TakeContinue(SimulatedGame& game, Bot& bot, int reactionFrames, engine::Vec2& finger) {
    // The reaction time passes in game frames: a delay of 0.25 s at a dt of 0.05 s is 5 steps.
    for (int k = 0; k < reactionFrames; ++k) game.Step();
    std::optional<engine::Vec2> button = game.WidgetCentre("Canvas/SaveMe/Continue");
    if (!button || game.state() != GAMESTATE::SaveMeOpen) return false;
    game.Queue(PointerEventType::Down, *button);
    game.Step();
    // Press and release are queued before separate steps, so the button gets them in two different
    // frames.
    game.Queue(PointerEventType::Up, *button);
    game.Step();
    for (int wait = 0; game.state() != GAMESTATE::SaveMe && wait < 120; ++wait) game.Step();
    if (game.state() != GAMESTATE::SaveMe) return false;
    bot.See(game.engine(), game.fingerLayerMask());
    finger = bot.SafestPoint(game.scrollSpeed());
    game.Queue(PointerEventType::Down, game.ToScreen(finger));
    game.Step();
    return game.state() == GAMESTATE::PLAY;
}

}  // namespace

BotRunResult RunBot(const BotRunSettings& s) {
    BotRunResult result;
    RunRecord& r = result.record;
    r.seed = s.setup.seed;
    r.delayMs = int(std::lround(s.bot.delaySeconds * 1000));
    SimulatedGame game(s.setup);
    if (!game.errors().empty()) {
        result.error = game.errors().front();
        return result;
    }
    engine::Rect picture = game.PictureInWorld();
    engine::Vec2 finger{picture.x + picture.width / 2, picture.y + picture.height / 4};
    if (!game.BeginRun(game.ToScreen(finger), result.error)) return result;
    Bot bot(s.bot, picture, game.PixelsPerUnit(), s.setup.dt);
    const float dt = s.setup.dt;
    const int reactionFrames = int(std::lround(s.bot.delaySeconds / dt));
    // A guard against a run stuck outside play: the cap in frames, and some.
    const long long frameLimit = (long long)(s.capSeconds / dt) * 2 + 3600;
    // Time in play and total frames are limited separately. With a 600 s cap and a dt of 0.02 s,
    // the guard is 30000 * 2 + 3600 = 63600 frames.
    while (double(game.log().playFrames) * dt < s.capSeconds && game.frame() < frameLimit) {
        GAMESTATE state = game.state();
        if (state == GAMESTATE::PLAY) {
            bot.See(game.engine(), game.fingerLayerMask());
            engine::Vec2 next = bot.Steer(finger, game.scrollSpeed());
            // A finger that stays put queues nothing, so the event list gets a move only where the
            // position changed.
            if (next.x != finger.x || next.y != finger.y) {
                finger = next;
                game.Queue(PointerEventType::Move, game.ToScreen(finger));
            }
            game.Step();
        } else if (state == GAMESTATE::SaveMeOpen && s.takeContinues) {
            if (!TakeContinue(game, bot, reactionFrames, finger)) break;
        } else {
            break;
        }
    }
    const RunLog& log = game.log();
    r.survivalSeconds = double(log.playFrames) * dt;
    r.distance = game.distance();
    r.level = log.levelReached;
    // A run that reaches the cap in play keeps the record's default killer and death frame.
    if (game.state() != GAMESTATE::PLAY) {
        r.killer = log.killer;
        r.deathFrame = log.lastExitFrame;
    }
    // A negative level frame means no time to report, and that level's seconds keep their default.
    for (size_t k = 0; k < 3; ++k)
        if (log.levelFrame[k] >= 0) r.levelSeconds[k] = double(log.levelFrame[k]) * dt;
    r.appearances = log.appearances;
    result.events = game.recorded();
    return result;
}

// Event types besides down, up and move are written as "cancel"; an empty list gives "[]".
std::string PointerScriptJson(const std::vector<ScriptedPointerEvent>& events) {
    nlohmann::json doc = nlohmann::json::array();
    for (const ScriptedPointerEvent& s : events) {
        const char* type = s.event.type == PointerEventType::Down   ? "down"
                           : s.event.type == PointerEventType::Up   ? "up"
                           : s.event.type == PointerEventType::Move ? "move"
                                                                    : "cancel";
        doc.push_back({{"frame", s.frame},
                       {"type", type},
                       {"x", s.event.x},
                       {"y", s.event.y},
                       {"id", s.event.id}});
    }
    return doc.dump();
}
