/*
 * Checks two limits: an event wired to call its own component stops at a fixed depth, and the
 * field codecs refuse numbers their type cannot hold. Echo is registered by name, so the event
 * entry can find Ping through its Reflect table.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneEvent.h"

namespace {

struct Echo : engine::Component {
    FF_COMPONENT(Echo)
  public:
    engine::SceneEvent onPing;
    int pings = 0;
    int level = 0;
    void Ping() {
        ++pings;
        onPing.Invoke();
    }
    void SetLevel(int v) { level = v; }
    static void Reflect(engine::TypeBuilder<Echo>& t) {
        t.Field("level", &Echo::level)
            .Method("Ping", &Echo::Ping)
            .Method("SetLevel", &Echo::SetLevel);
    }
};

TEST(SceneEventTest, EventsCallingEachOtherInALoopStop) {
    engine::TypeRegistry::Instance().Register<Echo>();
    engine::Engine engine;
    auto* go = engine.scene().CreateGameObject("echo");
    auto* echo = go->AddComponent<Echo>();
    echo->onPing.calls.push_back({go, "Echo", "Ping", {}});  // calls itself
    engine::LogCapture log;
    echo->Ping();
    // The direct call counts 1, and 32 nested calls through the event bring it to 33. The 33rd
    // Invoke is the one skipped, and it leaves a single log line.
    EXPECT_EQ(echo->pings, 33);
    EXPECT_EQ(log.Count("Scene event skipped: events call each other more than 32 deep"), 1);
}

TEST(CodecTest, IntegersOutsideThirtyTwoBitsAreRefused) {
    engine::LoadContext ctx;
    int v = 7;
    using Codec = engine::FieldCodec<int>;
    for (const char* text : {"2147483648", "-2147483649", "18446744073709551615", "1.5", "\"3\""}) {
        EXPECT_FALSE(Codec::Read(nlohmann::json::parse(text), v, ctx).empty()) << text;
        // A refused read must leave the old 7 in place.
        EXPECT_EQ(v, 7);
    }
    EXPECT_TRUE(Codec::Read(nlohmann::json::parse("-2147483648"), v, ctx).empty());
    EXPECT_EQ(v, INT32_MIN);
    float f = 0;
    EXPECT_FALSE(engine::FieldCodec<float>::Read(nlohmann::json::parse("1e39"), f, ctx).empty());
}

}  // namespace
