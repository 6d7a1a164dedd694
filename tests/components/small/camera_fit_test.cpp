#include <gtest/gtest.h>

#include <memory>

#include "components/AdjustCameraRatio.h"
#include "engine/Engine.h"
#include "engine/media/Camera.h"

namespace {

// A camera with the fit on a screen of the given size, after its first frame.
std::unique_ptr<engine::Engine> FitOn(int width, int height) {
    auto e = std::make_unique<engine::Engine>(engine::EngineConfig{width, height});
    auto* go = e->scene().CreateGameObject("Main Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->viewport = {0.1f, 0.2f, 0.3f, 0.4f};  // overwritten whatever it was
    go->AddComponent<AdjustCameraRatio>();        // design 9:16
    e->step(1.0f / 60);
    return e;
}

engine::Rect Viewport(engine::Engine& e) {
    return engine::Camera::Main(e.scene())->viewport;
}

TEST(AdjustCameraRatio, FitsTheDesignAspectCentred) {
    struct Case {
        int w, h;
        engine::Rect expected;
    };
    for (const Case& c : {Case{900, 1600, {0, 0, 1, 1}},            // same aspect
                          Case{1800, 1600, {0.25f, 0, 0.5f, 1}},    // twice as wide
                          Case{450, 1600, {0, 0.25f, 1, 0.5f}}}) {  // half as wide
        engine::Rect r = Viewport(*FitOn(c.w, c.h));
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST(AdjustCameraRatio, RotatingAfterStartKeepsTheFirstFit) {
    auto e = FitOn(900, 1600);
    engine::Rect first = Viewport(*e);
    e->SetScreenSize(1600, 900);
    e->step(1.0f / 60);
    EXPECT_EQ(Viewport(*e), first);
}

}  // namespace
