/*
 * Renders a MediaWorld scene to a PNG in a temporary directory, once through an engine frame hook
 * and otherwise by calling CapturePng directly, and checks the pixels or the refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "MediaWorld.h"
#include "UniqueName.h"
#include "engine/media/PngWriter.h"
#include "engine/media/ScreenCapture.h"
#include "engine/media/SpriteRenderer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ScreenCaptureTest : public MediaWorld {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / test::UniqueName("capture_test");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ScreenCaptureTest, EngineCaptureWritesTheFrameAsPng) {
    auto* square = Create("square", {-2, 2, 0})->AddComponent<SpriteRenderer>();
    square->color = {0, 0, 1, 1};
    SoftwareCapture capture(engine.textures());
    engine.AddFrameHook(capture);
    std::string path = (dir / "screenshot.png").string();
    // The request comes before the step and the file is read after it; the hook must be registered
    // by then to see that frame.
    engine.CaptureScreenshot(path);
    engine.step(0.016f);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPng(path, w, h, rgba));
    ASSERT_EQ(w, 100);
    ASSERT_EQ(h, 100);
    auto pixel = [&](int x, int y) {
        // Rows run from the top, 4 bytes a pixel: (30, 30) starts at 4 * (30 * 100 + 30) = 12120.
        const uint8_t* p = &rgba[size_t(4 * (y * w + x))];
        return std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]};
    };
    // At 10 pixels per unit, with the origin at the image centre and y up, the square at (-2, 2)
    // is centred on (30, 30).
    EXPECT_EQ(pixel(30, 30), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(70, 70), (std::array<uint8_t, 4>{0, 0, 0, 255}));
}

TEST_F(ScreenCaptureTest, FailsOnAnUnwritablePathOrAnEmptyList) {
    const DrawList& list = engine.BuildDrawList();
    EXPECT_FALSE(CapturePng(list, engine.textures(), (dir / "missing" / "x.png").string()));
    EXPECT_FALSE(CapturePng(DrawList{}, engine.textures(), (dir / "empty.png").string()));
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
}

}  // namespace
}  // namespace engine
