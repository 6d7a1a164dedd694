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

void ExpectViewport(engine::Rect actual, engine::Rect expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST(AdjustCameraRatio, FitsTheDesignAspectCentred) {
    struct Case {
        int w, h;
        engine::Rect expected;
    };
    for (const Case& c : {Case{900, 1600, {0, 0, 1, 1}},            // same aspect
                          Case{1800, 1600, {0.25f, 0, 0.5f, 1}},    // twice as wide
                          Case{450, 1600, {0, 0.25f, 1, 0.5f}}}) {  // half as wide
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ExpectViewport(Viewport(*FitOn(c.w, c.h)), c.expected);
    }
}

TEST(AdjustCameraRatio, RefitsInTheFrameTheScreenSizeChanges) {
    auto e = FitOn(900, 1600);
    struct Change {
        const char* what;
        int w, h;
        engine::Rect expected;
    };
    const float rotated = 81.0f / 256;  // (9 / 16) / (16 / 9)
    for (const Change& c :
         {Change{"turned to landscape", 1600, 900, {(1 - rotated) / 2, 0, rotated, 1}},
          Change{"turned back", 900, 1600, {0, 0, 1, 1}},
          Change{"address bar hidden: taller", 900, 1800, {0, 1.0f / 18, 1, 8.0f / 9}}}) {
        SCOPED_TRACE(c.what);
        e->SetScreenSize(c.w, c.h);
        e->step(1.0f / 60);
        ExpectViewport(Viewport(*e), c.expected);
    }
}

TEST(AdjustCameraRatio, KeepsOutOfTheScreenInsets) {
    auto e = FitOn(900, 1600);
    // A banner's 160-pixel strip: the 9:16 picture shrinks into the 1440 above it.
    e->SetScreenInsets({0, 160});
    e->step(1.0f / 60);
    const float width = 1440.0f * 9 / 16 / 900;
    ExpectViewport(Viewport(*e), {(1 - width) / 2, 0, width, 0.9f});
    // A tall screen has room to spare: centred in what is left.
    e->SetScreenSize(900, 2000);
    e->step(1.0f / 60);
    ExpectViewport(Viewport(*e), {0, (1840.0f - 1600) / 2 / 2000, 1, 0.8f});
}

}  // namespace
