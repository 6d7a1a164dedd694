// A small scene file through the whole engine: loaded, stepped with pointer
// input from the headless side, then asked what the UI received, what the
// physics query returns and what the frame's draw list holds.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "engine/media/Camera.h"
#include "engine/media/SoftwareRasterizer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneLoader.h"

namespace {

struct ClickCounter : engine::Component {
    FF_COMPONENT(ClickCounter)
  public:
    int clicks = 0;
    std::string lastLabel;
    void Count(std::string label) {
        ++clicks;
        lastLabel = std::move(label);
    }
    static void Reflect(engine::TypeBuilder<ClickCounter>& t) {
        t.Method("Count", &ClickCounter::Count);
    }
};

constexpr const char* kScene = R"({
  "sprites": {"dot": {"primitives": [{"kind": "circle", "size": [1, 1], "color": [1, 0, 0, 1]}]}},
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": [0, 0, 0.2, 1]}}]},
    {"name": "Mine", "tag": "Enemy", "layer": 8, "position": [2, 1, 0], "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "dot"}},
      {"type": "CircleCollider2D", "fields": {"radius": 0.5}}]},
    {"name": "Counter", "components": [{"type": "ClickCounter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [100, 200]}}],
     "children": [
       {"name": "Button", "position": [0, 0, 0], "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [40, 20]}},
         {"type": "Image", "fields": {"color": [0, 1, 0, 1]}},
         {"type": "Button", "fields": {"onClick": [
            {"target": "Counter", "component": "ClickCounter", "method": "Count", "arg": "play"}]}}]}]}
  ]
})";

TEST(SceneFrame, PointerPhysicsAndDrawListAgreeWithTheSceneFile) {
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Instance().Register<ClickCounter>();
    engine::Engine e(engine::EngineConfig{100, 200});
    engine::LoadResult loaded = engine::LoadSceneFromString(e, kScene, "frame.json");
    ASSERT_TRUE(loaded.ok) << (loaded.errors.empty() ? "" : loaded.errors.front());
    auto* counter = e.scene().Find("Counter")->GetComponent<ClickCounter>();

    // A press and release on the button (the screen centre) is one click.
    e.QueuePointerEvent({engine::PointerEventType::Down, 0, 50, 100});
    e.step(1.0f / 60);
    e.QueuePointerEvent({engine::PointerEventType::Up, 0, 52, 101});
    e.step(1.0f / 60);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->lastLabel, "play");
    // Released off the button: no click.
    e.QueuePointerEvent({engine::PointerEventType::Down, 0, 50, 100});
    e.QueuePointerEvent({engine::PointerEventType::Up, 0, 5, 5});
    e.step(1.0f / 60);
    EXPECT_EQ(counter->clicks, 1);

    // The mine is found at its world place, on its layer only.
    engine::Collider2D* hit = e.physics().OverlapPoint({2.2f, 1.1f}, 1 << 8);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name, "Mine");
    EXPECT_EQ(e.physics().OverlapPoint({2.2f, 1.1f}, 1 << 3), nullptr);
    EXPECT_EQ(e.physics().OverlapPoint({0, 0}, ~0), nullptr);

    // The picture: red mine where the camera puts (2, 1), green button in the middle,
    // the camera's background elsewhere.
    const engine::DrawList& list = e.BuildDrawList();
    EXPECT_FALSE(list.batches.empty());
    engine::SoftwareRasterizer raster;
    raster.Render(list, e.textures());
    engine::Vec3 mine = engine::Camera::Main(e.scene())->WorldToScreenPoint({2, 1, 0});
    auto px = [&](float x, float y) { return raster.Pixel(int(x), int(y)); };
    EXPECT_EQ(px(mine.x, mine.y), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(px(50, 100), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(px(5, 190), (std::array<uint8_t, 4>{0, 0, 51, 255}));
}

}  // namespace
