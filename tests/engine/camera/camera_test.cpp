/*
 * Checks the mapping between screen pixels and world points for an orthographic camera, and the
 * choice of the main camera. The fixture's camera stands at (1, 2) on a 540 by 960 screen, off the
 * origin so that a missing offset shows.
 */
#include "engine/media/Camera.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

struct CameraTest : ::testing::Test {
    engine::Engine engine{engine::EngineConfig{540, 960}};
    engine::Camera* camera = nullptr;
    void SetUp() override {
        auto* go = engine.scene().CreateGameObject("Main Camera");
        go->tag = "MainCamera";
        go->transform().SetPosition({1, 2, -10});
        camera = go->AddComponent<engine::Camera>();
        // Half the visible height: 14 units fill 960 pixels.
        camera->orthographicSize = 7;
    }
};

TEST_F(CameraTest, ScreenCentreAndCornersMapToTheVisibleWorld) {
    engine::Vec3 centre = camera->ScreenToWorldPoint({270, 480, 0});
    EXPECT_FLOAT_EQ(centre.x, 1);
    EXPECT_FLOAT_EQ(centre.y, 2);
    engine::Vec3 topLeft = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(topLeft.y, 2 + 7);  // screen y down, world y up
    // Half the width is 7 * 540 / 960 = 3.9375 units, so the left edge is at -2.9375.
    EXPECT_FLOAT_EQ(topLeft.x, 1 - 7 * 540.0f / 960.0f);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 960.0f / 14.0f);
}

TEST_F(CameraTest, WorldToScreenIsTheInverseInsideAViewport) {
    camera->viewport = {0.25f, 0, 0.5f, 1};  // a pillar-boxed picture
    // The picture shows x from about -0.97 to 2.97, so the last two points test the mapping
    // outside it too.
    for (engine::Vec3 p :
         {engine::Vec3{0, 0, 0}, engine::Vec3{3.5f, -6, 0}, engine::Vec3{-2, 8, 0}}) {
        engine::Vec3 s = camera->WorldToScreenPoint(p);
        engine::Vec3 back = camera->ScreenToWorldPoint({s.x, s.y, 0});
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
    // A quarter of 540 is 135 and half of it is 270.
    EXPECT_EQ(camera->Clip(), (engine::ClipRect{135, 0, 270, 960}));
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({1, 2, 0}).x, 270);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    auto* other = engine.scene().CreateGameObject("Other")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(engine.scene()), camera);
    camera->gameObject().SetActive(false);
    // An untagged camera serves once the tagged one is inactive.
    EXPECT_EQ(engine::Camera::Main(engine.scene()), other);
}

}  // namespace
