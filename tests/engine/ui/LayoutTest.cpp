#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/media/Camera.h"

namespace engine {
namespace {

void ExpectRectNear(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScreenCase {
    int width, height;
    float scale;
    Vec2 canvasSize;
};

TEST(LayoutTest, CanvasFitsTheReferenceAndSpansTheWholeScreen) {
    const ScreenCase cases[] = {
        {1080, 1920, 1, {1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}},
        {1080, 2400, 1, {1080, 2400}},  // taller phone: more canvas height
        {1440, 1920, 1, {1440, 1920}},  // wider: more canvas width
        {720, 1600, 720.0f / 1080, {1080, 2400}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        UITestScene ui(c.width, c.height);
        EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), c.scale);
        EXPECT_NEAR(ui.canvas->Size().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(ui.canvas->Size().y, c.canvasSize.y, 1e-2f);
        // The stretched input area is the whole screen; the title keeps to the top edge and
        // the button to the bottom edge, both centred and scaled by the factor.
        float w = float(c.width), h = float(c.height), s = c.scale;
        ExpectRectNear(ui.inputArea->GetComponent<RectTransform>()->WorldRect(), {0, 0, w, h});
        ExpectRectNear(ui.title->GetComponent<RectTransform>()->WorldRect(),
                       {w / 2 - 400 * s, 50 * s, 800 * s, 200 * s});
        ExpectRectNear(ui.button->GetComponent<RectTransform>()->WorldRect(),
                       {w / 2 - 200 * s, h - 300 * s, 400 * s, 200 * s});
    }
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 1920}, {0, 0}), 1);
}

TEST(LayoutTest, CanvasFittedToTheCameraLaysOutAndHitsInsideTheViewport) {
    struct Case {
        int width, height;
        Rect viewport;  // fractions of the screen
        Rect pixels;    // the same in pixels
    };
    const Case cases[] = {
        {1080, 2340, {0, 210.0f / 2340, 1, 1920.0f / 2340}, {0, 210, 1080, 1920}},  // tall phone
        {1536, 2048, {0.125f, 0, 0.75f, 1}, {192, 0, 1152, 2048}},                  // tablet
        {2048, 1536, {592.0f / 2048, 0, 864.0f / 2048, 1}, {592, 0, 864, 1536}},    // landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        UITestScene ui(c.width, c.height);
        ui.canvas->fitToCameraViewport = true;
        ui.engine.scene().CreateGameObject("Main Camera")->AddComponent<Camera>()->viewport =
            c.viewport;
        ExpectRectNear(ui.canvas->PixelRect(), c.pixels);
        float s = c.pixels.height / 1920;
        EXPECT_NEAR(ui.canvas->ScaleFactor(), s, 1e-5f);
        EXPECT_NEAR(ui.canvas->Size().x, 1080, 1e-2f);
        EXPECT_NEAR(ui.canvas->Size().y, 1920, 1e-2f);
        // The edges the widgets keep to are the viewport's.
        const Rect& v = c.pixels;
        ExpectRectNear(ui.inputArea->GetComponent<RectTransform>()->WorldRect(), v);
        ExpectRectNear(ui.title->GetComponent<RectTransform>()->WorldRect(),
                       {v.x + v.width / 2 - 400 * s, v.y + 50 * s, 800 * s, 200 * s});
        ExpectRectNear(ui.button->GetComponent<RectTransform>()->WorldRect(),
                       {v.x + v.width / 2 - 200 * s, v.y + v.height - 300 * s, 400 * s, 200 * s});
        // Presses land where the widgets are; the strips beside the viewport hit nothing.
        ui.Tap(v.x + v.width / 2, v.y + v.height - 200 * s);
        EXPECT_EQ(ui.clicks, 1);
        ui.log.clear();
        ui.Tap(v.x > 0 ? v.x / 2 : v.width / 2, v.y > 0 ? v.y / 2 : v.height / 2);
        EXPECT_TRUE(ui.log.empty());
    }
}

TEST(LayoutTest, CanvasFallsBackToTheWholeScreen) {
    UITestScene ui(1080, 2340);
    const Rect screen{0, 0, 1080, 2340};
    auto* camera = ui.engine.scene().CreateGameObject("Main Camera")->AddComponent<Camera>();
    camera->viewport = {0, 0.25f, 1, 0.5f};
    ExpectRectNear(ui.canvas->PixelRect(), screen);  // not asked to follow the camera
    ui.canvas->fitToCameraViewport = true;
    ExpectRectNear(ui.canvas->PixelRect(), {0, 585, 1080, 1170});
    camera->viewport = {0.5f, 0.5f, 0, 0};  // nothing of the world is drawn
    ExpectRectNear(ui.canvas->PixelRect(), screen);
    camera->gameObject().SetActive(false);  // no camera at all
    ExpectRectNear(ui.canvas->PixelRect(), screen);
    ExpectRectNear(ui.inputArea->GetComponent<RectTransform>()->WorldRect(), screen);
}

TEST(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    UITestScene ui;
    RectTransform* rt = ui.button->GetComponent<RectTransform>();
    ExpectRectNear(rt->rect(), {-200, 0, 400, 200});  // pivot at the bottom centre
    ExpectRectNear(rt->WorldRect(), UITestScene::kButtonPixels);
    EXPECT_EQ(rt->canvas(), ui.canvas);

    // The anchored position is the local position: moving one moves the other.
    ui.button->transform().SetLocalPosition({10, 120, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{10, 120}));
    ExpectRectNear(rt->WorldRect(), {350, 1600, 400, 200});

    // Stretch anchors with a margin: 20 in from each side of the parent.
    GameObject* inner = ui.Widget("Inner", ui.button, {0, 0}, {1, 1}, {-40, -40}, {0, 0});
    ExpectRectNear(inner->GetComponent<RectTransform>()->WorldRect(), {370, 1620, 360, 160});

    // A child without a RectTransform fills its parent.
    UILayout label;
    ASSERT_TRUE(UILayout::Of(*ui.label, label));
    ExpectRectNear(label.PixelBounds(), {350, 1600, 400, 200});

    // Off any canvas there is no screen placement.
    GameObject* loose = ui.engine.scene().CreateGameObject("Loose");
    loose->AddComponent<RectTransform>();
    EXPECT_EQ(loose->GetComponent<RectTransform>()->canvas(), nullptr);
    EXPECT_FALSE(UILayout::Of(*loose, label));
}

TEST(LayoutTest, LocalScaleActsAboutThePivotAndCarriesChildren) {
    UITestScene ui;
    ui.button->transform().SetLocalScale({0.5f, 0.5f, 1});
    // Pivot (bottom centre at 540, 1820 in pixels) stays put.
    ExpectRectNear(ui.button->GetComponent<RectTransform>()->WorldRect(), {440, 1720, 200, 100});
    UILayout label;
    UILayout::Of(*ui.label, label);
    ExpectRectNear(label.PixelBounds(), {440, 1720, 200, 100});
    EXPECT_FALSE(ui.button->GetComponent<RectTransform>()->ContainsScreenPoint({400, 1700}));

    // Scaled to nothing: no area to hit.
    ui.button->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(ui.button->GetComponent<RectTransform>()->ContainsScreenPoint({540, 1820}));
}

TEST(LayoutTest, RotationTurnsTheRectangleCounterClockwiseOnScreen) {
    UITestScene ui;
    RectTransform* rt = ui.button->GetComponent<RectTransform>();
    rt->pivot = {0.5f, 0.5f};
    rt->SetAnchoredPosition({0, 500});  // centre at (540, 1420) in pixels
    ui.button->transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRectNear(rt->WorldRect(), {440, 1220, 200, 400});
    // The corner that was bottom left (on screen) is now bottom right.
    std::array<Vec2, 4> corners = rt->PixelCorners();
    EXPECT_NEAR(corners[0].x, 640, 1e-3f);
    EXPECT_NEAR(corners[0].y, 1620, 1e-3f);
    EXPECT_TRUE(rt->ContainsScreenPoint({540, 1250}));
    EXPECT_FALSE(rt->ContainsScreenPoint({340, 1420}));  // inside only before turning

    // Hit tests follow the turn.
    ui.Tap(540, 1250);
    EXPECT_EQ(ui.clicks, 1);
}

}  // namespace
}  // namespace engine
