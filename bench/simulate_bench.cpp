// Frames per second of the simulation's runs on the default scene (one core):
// a still finger (the fairness check's runs) and the bot at 250 ms and 3000 px/s.
// A run that ends is set up again outside the timing; only frames in play count.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/simulate/Bot.h"
#include "app/simulate/SimulatedGame.h"

namespace {

GameSetup Setup(uint64_t seed) {
    GameSetup s;
    s.assetFolder = std::string(FF_SOURCE_DIR) + "/assets";
    s.seed = seed;
    return s;
}

struct Played {
    std::unique_ptr<SimulatedGame> game;
    std::unique_ptr<Bot> bot;
    engine::Vec2 finger;
};

// A new run with the finger down, seeds in turn.
void Begin(Played& p, uint64_t& seed, bool withBot, benchmark::State& state) {
    p.bot.reset();
    p.game.reset();
    p.game = std::make_unique<SimulatedGame>(Setup(seed++));
    engine::Rect picture = p.game->PictureInWorld();
    p.finger = {picture.x + picture.width / 2, picture.y + picture.height / 4};
    std::string why;
    if (!p.game->BeginRun(p.game->ToScreen(p.finger), why)) state.SkipWithError(why.c_str());
    if (withBot) {
        BotSettings settings;
        settings.delaySeconds = 0.25f;
        p.bot = std::make_unique<Bot>(settings, picture, p.game->PixelsPerUnit(), 1.0f / 60);
    }
}

void RunFrames(benchmark::State& state, bool withBot) {
    Played p;
    uint64_t seed = 1;
    Begin(p, seed, withBot, state);
    int64_t frames = 0;
    for (auto _ : state) {
        if (p.game->state() != GAMESTATE::PLAY) {
            state.PauseTiming();
            Begin(p, seed, withBot, state);
            state.ResumeTiming();
        }
        if (withBot) {
            p.bot->See(p.game->engine(), p.game->fingerLayerMask());
            engine::Vec2 next = p.bot->Steer(p.finger, p.game->scrollSpeed());
            if (next.x != p.finger.x || next.y != p.finger.y) {
                p.finger = next;
                p.game->Queue(engine::PointerEventType::Move, p.game->ToScreen(next));
            }
        }
        p.game->Step();
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["runs"] = double(seed - 1);
}

void BM_StillFingerFrames(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_StillFingerFrames)->Iterations(200000);

void BM_BotFrames(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_BotFrames)->Iterations(40000);

}  // namespace
