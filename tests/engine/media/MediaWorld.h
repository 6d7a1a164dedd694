#pragma once
// A fresh engine with a 100 x 100 pixel screen and a main camera at the world
// origin showing 10 x 10 world units (10 pixels a unit, world (0, 0) at pixel
// (50, 50), y up), for tests of media components.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/SoftwareRasterizer.h"

namespace engine {

class MediaWorld : public ::testing::Test {
  protected:
    explicit MediaWorld(uint64_t seed = 1) : engine(EngineConfig{100, 100, seed}) {
        GameObject* cam = engine.scene().CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }

    GameObject* Create(const char* name, Vec3 position = {}, Transform* parent = nullptr) {
        GameObject* go = engine.scene().CreateGameObject(name, parent);
        go->transform().SetLocalPosition(position);
        return go;
    }
    // Steps n frames of dt seconds.
    void Step(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    // Draws the current frame on the CPU.
    void Render() { raster.Render(engine.BuildDrawList(), engine.textures()); }
    std::array<uint8_t, 4> At(int x, int y) const { return raster.Pixel(x, y); }

    Engine engine;
    SoftwareRasterizer raster;
};

}  // namespace engine
