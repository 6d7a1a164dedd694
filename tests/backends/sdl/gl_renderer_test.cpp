/*
 * Draws through the real GL renderer into an SDL window on an X display and checks the pixels read
 * back. Each test fills the shared draw list and texture store, renders once or more, then
 * compares single pixels, upload and draw call counts, or the whole image against the software
 * rasterizer. The display is shared by the suite, while window and renderer are made anew for each
 * test. The last tests use the same window to check resizing and a real mouse click through the
 * input class.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "XvfbDisplay.h"
#include "backends/gles2/GlRenderer.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/media/PngWriter.h"
#include "engine/media/Shapes.h"
#include "engine/media/SoftwareRasterizer.h"

// SDL's X11 and GL libraries keep allocations in modules they unload at exit,
// out of reach of suppressions; the headless tests keep the leak check.
extern "C" int __lsan_is_turned_off() {
    // A nonzero result turns the leak check off for this whole executable, not just for SDL.
    return 1;
}

namespace {

using backends::gles2::GlRenderer;
using backends::sdl::SdlInput;
using backends::sdl::SdlWindow;
using engine::Color;

struct Rgb {
    int r, g, b;
};

class GlRendererTest : public testing::Test {
  protected:
    // One display serves the suite, so a private Xvfb is started once at most. It must outlive
    // every window, which is why it is deleted only after the last test.
    static void SetUpTestSuite() { display_ = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        // Without a display the test is skipped, not failed. TearDown still runs then, with both
        // pointers empty.
        if (!display_->Available()) GTEST_SKIP() << "no X server: " << display_->Problem();
        std::string error;
        window_ = SdlWindow::Open(title_, 540, 960, &error);
        ASSERT_TRUE(window_) << error;
        // The window comes first because the renderer needs the GL context that belongs to it.
        renderer_ = GlRenderer::Create(&error);
        ASSERT_TRUE(renderer_) << error;
    }
    void TearDown() override {
        // Reverse of the order in SetUp: the renderer goes while its window still exists.
        renderer_.reset();
        window_.reset();
    }

    void Render() {
        renderer_->Render(list_, textures_);
        // Pixels are read before the swap, since the back buffer's content is undefined
        // afterwards.
        renderer_->ReadPixels(pixels_);
        window_->Swap();
    }
    Rgb At(int x, int y) const {
        // Rows are stored top first with four bytes per pixel, and the row length is the
        // renderer's width, not the window's. In a 540 wide frame, pixel (10, 2) starts at byte (2
        // * 540 + 10) * 4 = 4360.
        size_t i = (size_t(y) * size_t(renderer_->Width()) + size_t(x)) * 4;
        // Checked on every sampled pixel: the finished frame must stay opaque even where
        // translucent shapes were blended in.
        EXPECT_EQ(pixels_[i + 3], 255);
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // The default tolerance of 0 asks for exact colours. Half alpha blends pass 1, because 255 *
    // 0.5 = 127.5 may round either way.
    void ExpectAt(int x, int y, Rgb want, int tolerance = 0) const {
        Rgb got = At(x, y);
        EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    }

    static XvfbDisplay* display_;
    // The process id keeps the title unique, so the click test finds its own window when several
    // runs share a display.
    std::string title_ = "gl-test-" + std::to_string(getpid());
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    engine::DrawList list_;
    engine::TextureStore textures_;
    std::vector<uint8_t> pixels_;
};

XvfbDisplay* GlRendererTest::display_ = nullptr;

// 2x2 texture: red, green / blue, white.
engine::Texture Quadrants() {
    engine::Texture t;
    t.width = 2;
    t.height = 2;
    t.linearFilter = false;
    t.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return t;
}

TEST_F(GlRendererTest, DrawsSolidBlendedClippedAndTexturedGeometry) {
    ASSERT_EQ(window_->Width(), 540);
    ASSERT_EQ(window_->Height(), 960);
    engine::TextureId texture = textures_.Add(Quadrants());
    list_.Reset(540, 960, {0.0f, 0.0f, 0.2f, 1});
    list_.AddRect(10, 10, 100, 50, {1, 0, 0, 1});      // near the top: catches a y flip
    list_.AddRect(60, 30, 100, 100, {0, 0, 1, 0.5f});  // half over the red one
    list_.SetClip({200, 300, 50, 40});
    list_.AddRect(150, 250, 200, 200, {0, 1, 0, 1});  // only the clip shows
    // An empty clip lifts the restriction; otherwise the textured rectangles below would be cut
    // away.
    list_.SetClip({});
    list_.SetTexture(texture);
    list_.AddRect(300, 600, 100, 100, Color::White());
    // Texture coordinates 0.5 to 1 on both axes pick the bottom-right texel.
    list_.AddRect(300, 800, 100, 100, {1, 1, 1, 0.5f}, 0.5f, 0.5f, 1,
                  1);  // white texel, half alpha
    Render();

    // The clear colour's blue of 0.2 becomes 0.2 * 255 = 51.
    const Rgb clear{0, 0, 51};
    ExpectAt(0, 0, clear);
    ExpectAt(10, 10, {255, 0, 0});
    ExpectAt(59, 59, {255, 0, 0});
    // The rectangle covers x from 10 up to but not including 110, so 109 is its last red column
    // and 110 is already clear.
    ExpectAt(109, 10, {255, 0, 0});
    ExpectAt(110, 10, clear);
    ExpectAt(9, 59, clear);
    ExpectAt(10, 60, clear);
    ExpectAt(80, 40, {128, 0, 128}, 1);  // blue at half alpha over red
    // Blue is 255 * 0.5 + 51 * 0.5 = 153.
    ExpectAt(80, 100, {0, 0, 153}, 1);   // blue at half alpha over the clear colour
    // The clip covers x 200 to 249 and y 300 to 339. These checks take two opposite corners inside
    // it and one pixel just past each side.
    ExpectAt(200, 300, {0, 255, 0});
    ExpectAt(249, 339, {0, 255, 0});
    ExpectAt(199, 300, clear);
    ExpectAt(200, 299, clear);
    ExpectAt(250, 320, clear);
    ExpectAt(220, 340, clear);
    ExpectAt(325, 625, {255, 0, 0});
    ExpectAt(375, 625, {0, 255, 0});
    ExpectAt(325, 675, {0, 0, 255});
    ExpectAt(375, 675, {255, 255, 255});
    ExpectAt(350, 850, {128, 128, 153}, 1);
    // Holds because every batch here is small; a batch too large for 16-bit indices takes more
    // than one draw call.
    EXPECT_EQ(renderer_->Stats().drawCalls, int(list_.batches.size()));
    EXPECT_EQ(renderer_->Stats().textureUploads, 2);
}

TEST_F(GlRendererTest, ReuploadsATextureOnlyWhenItsVersionChanges) {
    engine::TextureId texture = textures_.Add(Quadrants());
    auto frame = [&] {
        list_.Reset(540, 960, Color::Black());
        list_.SetTexture(texture);
        list_.AddRect(0, 0, 100, 100, Color::White());
        Render();
        return renderer_->Stats().textureUploads;
    };
    // The counter covers one frame, not the renderer's lifetime: the first frame uploads the
    // texture and the second, unchanged, uploads nothing.
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 0);
    // Changing texels through Mutable has to be enough to trigger the next upload; the test makes
    // no other call to announce it.
    textures_.Mutable(texture).rgba[0] = 0;  // top-left texel: red -> black
    EXPECT_EQ(frame(), 1);
    ExpectAt(25, 25, {0, 0, 0});
    ExpectAt(75, 25, {0, 255, 0});
    // 4 * 4 texels of 4 bytes make the 64 bytes. The changed size must also reach the GL texture,
    // which the white pixel below shows where black was before.
    textures_.Mutable(texture) = {4, 4, std::vector<uint8_t>(64, 255), 9, false};  // new size
    EXPECT_EQ(frame(), 1);
    ExpectAt(25, 25, {255, 255, 255});
}

TEST_F(GlRendererTest, DrawsABatchLargerThanSixteenBitIndices) {
    list_.Reset(540, 960, Color::Black());
    // Four vertices per quad exceed the 65536 that 16-bit indices can address.
    const int quads = 17000;  // 68000 vertices in one batch
    for (int i = 0; i < quads; ++i)
        list_.AddRect(float(i % 540), float(i / 540), 1, 1, {1, 1, 0, 1});
    ASSERT_EQ(list_.batches.size(), 1u);
    Render();
    ExpectAt(0, 0, {255, 255, 0});
    // Quad 16999 lands at 16999 % 540 = 259 in row 31, so (259, 31) must be yellow and (260, 31)
    // still black. A lost tail or wrapped index would show here.
    ExpectAt((quads - 1) % 540, (quads - 1) / 540, {255, 255, 0});
    ExpectAt(quads % 540, quads / 540, {0, 0, 0});
    EXPECT_GT(renderer_->Stats().drawCalls, 1);
}

TEST_F(GlRendererTest, ReadPixelsFollowsTheListSize) {
    // The list is smaller than the 540 by 960 window, and the pixels must have the list's size.
    list_.Reset(200, 100, Color::White());
    list_.AddRect(0, 0, 200, 1, {1, 0, 0, 1});
    Render();
    ASSERT_EQ(pixels_.size(), 200u * 100u * 4u);
    ExpectAt(199, 0, {255, 0, 0});
    ExpectAt(199, 1, {255, 255, 255});
    ExpectAt(0, 99, {255, 255, 255});

    std::string path = testing::TempDir() + "gl_capture_" + std::to_string(getpid()) + ".png";
    // Capture runs after Render has already swapped, yet must yield the same bytes that ReadPixels
    // returned before the swap.
    ASSERT_TRUE(renderer_->Capture(path));
    int w = 0, h = 0;
    std::vector<uint8_t> png;
    ASSERT_TRUE(engine::ReadPng(path, w, h, png));
    std::remove(path.c_str());
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    EXPECT_EQ(png, pixels_);
}

// A smooth 16x16 gradient, magnified so bilinear filtering shows.
engine::Texture Gradient() {
    // Red and green run from 0 to 15 * 17 = 255, while alpha falls from 255 to 255 - 15 * 8 = 135,
    // so filtering and blending are tested together.
    engine::Texture t;
    t.width = 16;
    t.height = 16;
    t.rgba.clear();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t.rgba.insert(t.rgba.end(),
                          {uint8_t(x * 17), uint8_t(y * 17), 128, uint8_t(255 - x * 8)});
    return t;
}

TEST_F(GlRendererTest, MatchesTheSoftwareRasterizer) {
    engine::TextureId gradient = textures_.Add(Gradient());
    list_.Reset(540, 960, {0.1f, 0.2f, 0.3f, 1});
    engine::AddCircle(list_, {}, {150, 150}, 90, {0.9f, 0.4f, 0.1f, 1});
    engine::AddRotatedQuad(list_, {300, 250}, {220, 120}, 33, {0.2f, 0.8f, 0.5f, 0.6f});
    engine::AddGlow(list_, {}, {380, 500}, 140, {1, 1, 0.6f, 0.9f});
    engine::AddLine(list_, {}, {20, 700}, {520, 620}, 9, {0.6f, 0.3f, 1, 0.7f});
    engine::AddRing(list_, {}, {270, 480}, 60, 80, {1, 1, 1, 0.35f});
    // A stretched bar with round ends: smoothed edges at every slope.
    engine::AddRoundedRect(
        list_, engine::Affine2::Translation({60, 560}) * engine::Affine2::Scale({420, 60}),
        {0, 0, 1, 1}, 0.4f, {0.9f, 0.2f, 0.3f, 0.8f});
    list_.SetClip({40, 760, 300, 150});
    list_.SetTexture(gradient);
    list_.AddRect(20, 740, 400, 200, {1, 1, 1, 0.8f});
    Render();

    engine::SoftwareRasterizer software;
    // Both renderers get the same list and textures, so a difference can only come from how they
    // draw.
    software.Render(list_, textures_);
    ASSERT_EQ(software.Pixels().size(), pixels_.size());
    // Same coverage rules and straight-alpha source-over: only rounding differs.
    int worst = 0;
    // Steps by whole pixels and compares red, green and blue only; alpha is left out.
    for (size_t i = 0; i < pixels_.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(pixels_[i + c]) - int(software.Pixels()[i + c])));
    EXPECT_LE(worst, 3);
    if (worst > 3) {
        std::string folder = testing::TempDir();
        // Saves both images for comparison by eye, only when the limit was exceeded.
        renderer_->Capture(folder + "gl.png");
        engine::WritePng(folder + "software.png", 540, 960, software.Pixels().data());
        ADD_FAILURE() << "images: " << folder << "gl.png, " << folder << "software.png";
    }
}

// Polls until done() holds or two seconds pass.
template <typename Done>
bool PollUntil(SdlInput& input, Done done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        // Each polled frame is offered to done() just once, so a caller that needs events from
        // several frames must collect them itself.
        if (done(input.Poll())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(GlRendererTest, InputReportsTheNewDrawableSizeAfterAResize) {
    SdlInput input(window_->Handle());
    SDL_SetWindowSize(window_->Handle(), 480, 800);
    // The resize reaches the program through the X server some time after the call, hence polling
    // instead of a single check.
    bool resized = PollUntil(input, [](const backends::sdl::InputFrame& f) {
        return f.resized && f.width == 480 && f.height == 800;
    });
    EXPECT_TRUE(resized);
    EXPECT_EQ(window_->Width(), 480);
}

TEST_F(GlRendererTest, RealMouseClickArrivesOnceAsAFinger) {
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool missing";
    SdlInput input(window_->Handle());
    // Drains events left from opening the window, so they don't mix with the click.
    input.Poll();
    // The name pattern is anchored at both ends to match only this window's title. The pointer
    // moves between press and release, so the two must report different positions.
    std::string command = "W=$(xdotool search --sync --onlyvisible --name '^" + title_ +
                          "$' | head -1) && xdotool mousemove --window \"$W\" 100 200 && "
                          "xdotool mousedown 1 && xdotool mousemove --window \"$W\" 120 230 && "
                          "xdotool mouseup 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<engine::PointerEvent> events;
    PollUntil(input, [&](const backends::sdl::InputFrame& f) {
        events.insert(events.end(), f.pointers.begin(), f.pointers.end());
        return !events.empty() && events.back().type == engine::PointerEventType::Up;
    });
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().type, engine::PointerEventType::Down);
    EXPECT_EQ(events.front().id, 0);
    EXPECT_NEAR(events.front().x, 100, 0.5);
    EXPECT_NEAR(events.front().y, 200, 0.5);
    EXPECT_EQ(events.back().type, engine::PointerEventType::Up);
    EXPECT_NEAR(events.back().x, 120, 0.5);
    EXPECT_NEAR(events.back().y, 230, 0.5);
    // Everything between the first and last event must be a move; a click delivered both as mouse
    // and as touch would put a second press or release here.
    for (size_t i = 1; i + 1 < events.size(); ++i)
        EXPECT_EQ(events[i].type, engine::PointerEventType::Move) << "event " << i;
}

}  // namespace
