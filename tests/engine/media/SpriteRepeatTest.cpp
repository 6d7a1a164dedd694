// A sprite that stands still appends the triangles it kept; whatever changes
// (placement, colour, the camera, the sprite itself) draws afresh. Either way
// the frame is the one a fresh draw gives.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/SpriteRenderer.h"

namespace engine {
namespace {

Sprite Shape(const char* name, float radius) {
    return {name,
            {{ShapeKind::RoundedRect, {0, 0}, {1, 1}, 0, {1, 0.3f, 0.3f, 1}, radius},
             {ShapeKind::Glow, {0.2f, 0}, {0.5f, 0.5f}, 0, {1, 1, 1, 0.5f}},
             {ShapeKind::Rect, {0, 0}, {0.8f, 0.6f}, 0, {1, 0.5f, 0.5f, 1}}}};
}

// The world part of the frame drawn without any kept triangles.
DrawList Fresh(Engine& e, const std::vector<SpriteRenderer*>& renderers) {
    DrawList list;
    list.Reset(e.screenWidth(), e.screenHeight(), Color::Black());
    // Needs a main camera in the scene and a sprite on each renderer, as neither is checked for
    // null.
    Camera* camera = Camera::Main(e.scene());
    // Renderers must come in the order the engine draws them, since the comparison is by position
    // in the buffers.
    for (SpriteRenderer* r : renderers)
        DrawSprite(list, *r->sprite, camera->WorldToPixels() * r->BoxToWorld(), r->color);
    return list;
}

bool SameGeometry(const DrawList& a, const DrawList& b) {
    // Sizes are compared first so that memcmp stays within both arrays. The comparison is bitwise:
    // even a last-digit float difference, or 0 against -0, counts as a change.
    return a.indices == b.indices && a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) ==
               0;
}

TEST(SpriteRepeatTest, KeptTrianglesMatchAFreshDrawThroughEveryKindOfChange) {
    Engine e(EngineConfig{540, 960});
    auto* cam = e.scene().CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 7;
    e.sprites().Add(Shape("a", 0.2f));
    e.sprites().Add(Shape("b", 0.4f));
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < 3; ++i) {
        auto* go = e.scene().CreateGameObject("s" + std::to_string(i));
        go->transform().SetPosition({float(i) - 1, 0, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        // The outer two share "a" and the middle one has "b".
        r->sprite = e.sprites().Find(i == 1 ? "b" : "a");
        renderers.push_back(r);
    }
    SpriteRenderer& moving = *renderers[0];
    // One entry per frame. Empty entries are frames in which nothing moves, so kept triangles get
    // their chance after each change as well as at the start.
    const std::vector<std::function<void()>> changes = {
        [] {},
        [] {},
        [] {},
        [&] {
            moving.transform().SetPosition({0.5f, 1, 0});
        },
        [] {},
        [] {},
        [&] {
            moving.color = {1, 1, 0, 1};
        },
        [] {},
        [] {},
        [&] {
            // Alters every sprite's pixels without touching a single renderer.
            cam->transform().SetPosition({0, 0.25f, -10});
        },
        [] {},
        [] {},
        // The library's "a" replaced by another sprite of the same name.
        [&] {
            e.sprites().Add(Shape("a", 0.45f));
            // Only this renderer takes the new sprite. The third keeps the old "a", which must
            // stay alive although the library has replaced it; Fresh draws it from there too.
            moving.sprite = e.sprites().Find("a");
        },
        [] {},
        [] {},
        [&] {
            // A negative x scale mirrors the sprite, and y is stretched at the same time.
            moving.transform().SetLocalScale({-1, 2, 1});
        },
        [] {},
    };
    for (size_t frame = 0; frame < changes.size(); ++frame) {
        // The change goes in before the step, so the list built afterwards must already show it.
        changes[frame]();
        e.step(1.0f / 60);
        const DrawList& built = e.BuildDrawList();
        // Stops at the first mismatch, which names the frame and so the change behind it.
        ASSERT_TRUE(SameGeometry(built, Fresh(e, renderers))) << "frame " << frame;
        ASSERT_EQ(built.batches.size(), 1u);
        // The single batch has to span all indices, so appended triangles are neither left out nor
        // split off.
        EXPECT_EQ(built.batches[0].indexCount, built.indices.size());
    }
}

}  // namespace
}  // namespace engine
