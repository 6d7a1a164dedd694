// The first minute of a run, played on the default scene's geometry (the
// open-field copy: the same groups with harmless pieces, so the finger lives):
// obstacles are on screen every second, and runs do not all open alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessServices.h"
#include "engine/core/GameObject.h"

namespace {

struct Minute {
    int emptySeconds = 0;  // seconds of play in which no obstacle piece was on screen
    int fewestPieces = 1 << 30;
    double meanPieces = 0;  // on screen, averaged over the frames
    std::string opening;    // where the second group's pieces stood when it came on
};

Minute PlayFirstMinute(uint64_t seed) {
    SessionOptions options;
    options.assetFolder = FF_SOURCE_DIR "/assets";
    options.scenePath = FF_SOURCE_DIR "/tests/fixtures/app/open_field.json";
    options.seed = seed;
    HeadlessServices services;
    GameSession session =
        StartGameSession(options, [&services](engine::Engine& e) { services.Attach(e); });
    EXPECT_TRUE(session.errors.empty());
    engine::Engine& e = *session.engine;
    auto step = [&e](int frames) {
        for (int i = 0; i < frames; ++i) e.step(1.0f / 60);
    };
    step(2);
    e.QueuePointerEvent({engine::PointerEventType::Down, 0, 540, 1080});  // PLAY
    step(1);
    e.QueuePointerEvent({engine::PointerEventType::Up, 0, 540, 1080});
    step(1);
    e.QueuePointerEvent({engine::PointerEventType::Down, 0, 540, 1500});  // hold
    step(1);

    Minute m;
    // The three groups every run opens with: where their pieces stand this time.
    for (const char* path :
         {"World/Groups/Group1_a", "World/Groups/Group2_a", "World/Groups/Group3_a"})
        if (engine::GameObject* group = e.scene().FindByPath(path))
            for (engine::Transform* child : group->transform().children())
                m.opening += std::to_string(child->localPosition().x) + " ";
    long total = 0;
    for (int second = 0; second < 60; ++second) {
        int most = 0;
        for (int frame = 0; frame < 60; ++frame) {
            step(1);
            int pieces = 0;
            for (const auto& object : e.scene().Objects()) {
                if (object->tag != "Enemy" || !object->activeInHierarchy()) continue;
                float y = object->transform().position().y;
                pieces += y > -7 && y < 7;
            }
            most = std::max(most, pieces);
            m.fewestPieces = std::min(m.fewestPieces, pieces);
            total += pieces;
        }
        if (most == 0 && second > 0) ++m.emptySeconds;
    }
    m.meanPieces = static_cast<double>(total) / 3600;
    return m;
}

TEST(FirstMinute, ObstaclesAreOnScreenEverySecondAndRunsOpenDifferently) {
    std::set<std::string> openings;
    double mean = 0;
    int worstEmpty = 0, fewest = 1 << 30;
    constexpr int kSeeds = 8;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Minute m = PlayFirstMinute(seed);
        EXPECT_EQ(m.emptySeconds, 0) << "seed " << seed;
        openings.insert(m.opening);
        mean += m.meanPieces / kSeeds;
        worstEmpty = std::max(worstEmpty, m.emptySeconds);
        fewest = std::min(fewest, m.fewestPieces);
    }
    EXPECT_GE(openings.size(), kSeeds / 2) << "runs open alike";
    std::printf(
        "first minute over %d seeds: %.1f pieces on screen on average, %d at the fewest, "
        "%d empty seconds at worst, %zu openings\n",
        kSeeds, mean, fewest, worstEmpty, openings.size());
}

}  // namespace
