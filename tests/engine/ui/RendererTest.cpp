#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "UITestScene.h"
#include "engine/media/Camera.h"
#include "engine/media/Renderer.h"
#include "engine/media/Shapes.h"
#include "engine/media/SoftwareRasterizer.h"
#include "engine/media/WorldDrawable.h"
#include "engine/ui/Overlay.h"

namespace engine {
namespace {

using Bytes = std::array<uint8_t, 4>;

// A world rectangle in one colour.
class Marker : public Component, public WorldDrawable {
    FF_COMPONENT(Marker)
  public:
    int order = 0;
    Rect worldRect{-1, -1, 2, 2};
    Color color = Color::White();
    static void Reflect(TypeBuilder<Marker>&) {}
    int SortingOrder() const override { return order; }
    void DrawWorld(WorldDrawContext& ctx) override {
        AddQuad(ctx.list, ctx.worldToPixels, worldRect, color);
    }
};

// Draws the frame-time strip along the top edge, as a debug overlay would.
class StripLabel : public Component, public OverlayDrawer {
    FF_COMPONENT(StripLabel)
  public:
    static void Reflect(TypeBuilder<StripLabel>&) {}
    void OnGUI(Overlay& overlay) override {
        GUIStyle style;
        style.alignment = TextAnchor::UpperRight;
        style.fontSize = 38;
        style.textColor = {0, 1, 0, 1};
        overlay.Label({0, 0, 1080, 38}, "16.7 ms (60 fps)", style);
    }
};

// Pixel bounds of the vertices of one colour, and the index of the first one.
struct Found {
    Rect bounds;
    size_t first = SIZE_MAX, last = 0, count = 0;
};
Found FindColor(const DrawList& list, Color c) {
    Bytes want = DrawList::ToBytes(c);
    Found f;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const Vertex& v = list.vertices[i];
        if (Bytes{v.r, v.g, v.b, v.a} != want) continue;
        f.first = std::min(f.first, i);
        f.last = i;
        ++f.count;
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    if (f.count) f.bounds = {x0, y0, x1 - x0, y1 - y0};
    return f;
}

bool Inside(Rect inner, Rect outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

class RendererTest : public testing::Test {
  protected:
    const DrawList& Build() { return ui.engine.BuildDrawList(); }
    Bytes PixelAt(int x, int y) {
        raster.Render(ui.engine.drawList(), ui.engine.textures());
        return raster.Pixel(x, y);
    }
    Camera* AddCamera(Rect viewport, Color background) {
        GameObject* go = ui.engine.scene().CreateGameObject("Main Camera");
        go->tag = "MainCamera";
        auto* camera = go->AddComponent<Camera>();
        camera->viewport = viewport;
        camera->backgroundColor = background;
        return camera;
    }
    Marker* AddMarker(const char* name, int order, Color color) {
        auto* m = ui.engine.scene().CreateGameObject(name)->AddComponent<Marker>();
        m->order = order;
        m->color = color;
        return m;
    }

    UITestScene ui;
    SoftwareRasterizer raster;
};

TEST_F(RendererTest, DrawsTheButtonRectangleAtItsPixels) {
    const DrawList& list = Build();
    EXPECT_EQ(list.width, 1080);
    EXPECT_EQ(list.height, 1920);
    Found button = FindColor(list, UITestScene::kButtonColor);
    ASSERT_EQ(button.count, 4u);
    EXPECT_EQ(button.bounds, UITestScene::kButtonPixels);
    EXPECT_EQ(PixelAt(345, 1625), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(335, 1625),
              (Bytes{0, 0, 0, 255}));  // no camera: black, and the area is clear

    // Pressed, the button is shaded.
    ui.Send(PointerEventType::Down, 540, 1700);
    Build();
    EXPECT_EQ(FindColor(ui.engine.drawList(), UITestScene::kButtonColor).count, 0u);
    EXPECT_EQ(FindColor(ui.engine.drawList(), {0.78f, 0, 0, 1}).bounds, UITestScene::kButtonPixels);
}

TEST_F(RendererTest, ImageSpritesFillTheRectangleOrItsCentredSquare) {
    // A sprite whose upper half is green: the unit box is y up, so it must land at the top.
    Sprite sprite;
    SpritePrimitive top;
    top.center = {0, 0.25f};
    top.size = {1, 0.5f};
    top.color = {0, 1, 0, 1};
    sprite.primitives.push_back(top);
    ui.buttonImage->sprite = std::make_shared<const Sprite>(sprite);
    ui.buttonImage->color = {1, 1, 1, 0.5f};  // tints the sprite

    const Color drawn{0, 1, 0, 0.5f};
    const Rect& b = UITestScene::kButtonPixels;
    EXPECT_EQ(FindColor(Build(), drawn).bounds, (Rect{b.x, b.y, b.width, b.height / 2}));
    ui.buttonImage->preserveAspect = true;
    EXPECT_EQ(FindColor(Build(), drawn).bounds, (Rect{b.x + 100, b.y, 200, 100}));
}

TEST_F(RendererTest, TextGlyphsLieInsideTheirRectangles) {
    ui.titleText->color = {1, 1, 0, 1};
    ui.labelText->color = {0, 0, 1, 1};
    const DrawList& list = Build();
    const Font* font = ui.engine.ui().DefaultFont();
    ASSERT_NE(font, nullptr);
    Found title = FindColor(list, ui.titleText->color);
    Found label = FindColor(list, ui.labelText->color);
    EXPECT_EQ(title.count, 4u * 10);  // "Fingerfall": one quad per glyph
    EXPECT_EQ(label.count, 4u * 2);
    EXPECT_TRUE(Inside(title.bounds, UITestScene::kTitlePixels));
    EXPECT_TRUE(Inside(label.bounds, UITestScene::kButtonPixels));
    EXPECT_NEAR(title.bounds.x + title.bounds.width / 2, 540, 8);  // centred
    EXPECT_LT(title.bounds.y, UITestScene::kTitlePixels.y + 30);   // at the top
    EXPECT_GT(title.bounds.height, 60);
    EXPECT_NEAR(label.bounds.y + label.bounds.height / 2, 1720, 12);  // middle of the button
    for (const DrawBatch& b : list.batches)
        EXPECT_TRUE(b.texture == kWhiteTexture || b.texture == font->Atlas());

    // The label is drawn over the button (child after parent).
    EXPECT_GT(label.first, FindColor(list, UITestScene::kButtonColor).last);

    // On a half-size screen the text shrinks with the canvas.
    ui.engine.SetScreenSize(540, 960);
    Found half = FindColor(Build(), ui.titleText->color);
    EXPECT_NEAR(half.bounds.width, title.bounds.width / 2, 2);
}

TEST_F(RendererTest, WorldDrawsBySortingOrderThenCreationInsideTheViewport) {
    const Color a{0, 1, 0, 1}, b{0, 0, 1, 1}, c{1, 0, 1, 1}, background{0.2f, 0.2f, 0.2f, 1};
    Camera* camera = AddCamera({0, 0.25f, 1, 0.5f}, background);  // pixel rows 480..1440
    Marker* first = AddMarker("A", 2, a);
    AddMarker("B", 0, b);
    AddMarker("C", 0, c);
    first->worldRect = {-100, -100, 200, 200};  // far beyond the viewport

    const DrawList& list = Build();
    Found fa = FindColor(list, a), fb = FindColor(list, b), fc = FindColor(list, c);
    ASSERT_EQ(fa.count, 4u);
    EXPECT_LT(fb.first, fc.first);
    EXPECT_LT(fc.first, fa.first);
    // The markers use the camera's map: 2 x 2 units around the origin, 96 pixels a unit.
    EXPECT_EQ(fb.bounds, (Rect{540 - 96, 960 - 96, 192, 192}));
    // The world in one batch clipped to the viewport, then UI unclipped.
    ASSERT_GE(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].clip, camera->Clip());
    EXPECT_EQ(list.batches[0].indexCount, 3u * 6);
    EXPECT_FALSE(list.batches[1].clip.Enabled());

    // The camera's background is the clear colour: the strips beside the viewport show it.
    EXPECT_EQ(list.clearColor, background);
    EXPECT_EQ(PixelAt(100, 500), (Bytes{0, 255, 0, 255}));         // inside the viewport
    EXPECT_EQ(PixelAt(100, 470), DrawList::ToBytes(background));   // above it: clipped away
    EXPECT_EQ(PixelAt(100, 1450), DrawList::ToBytes(background));  // below it
    EXPECT_EQ(PixelAt(540, 1700), (Bytes{255, 0, 0, 255}));        // UI is not clipped

    // The background lies under the world.
    first->SetEnabled(false);
    Build();
    EXPECT_EQ(FindColor(ui.engine.drawList(), a).count, 0u);
    EXPECT_EQ(PixelAt(100, 500), DrawList::ToBytes(background));

    // Without a camera there is no world at all, and the screen clears to black.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(FindColor(Build(), b).count, 0u);
    EXPECT_EQ(ui.engine.drawList().clearColor, Color::Black());
}

TEST_F(RendererTest, CanvasesDrawBySortingOrderAndTheOverlayLast) {
    GameObject* popup = ui.engine.scene().CreateGameObject("Popup");
    popup->AddComponent<Canvas>()->sortingOrder = -1;
    GameObject* panel = ui.Widget("Panel", popup, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    const Color panelColor{0, 1, 1, 1};
    panel->AddComponent<Image>()->color = panelColor;
    ui.engine.scene().CreateGameObject("Stats")->AddComponent<StripLabel>();

    const DrawList& list = Build();
    Found panelFound = FindColor(list, panelColor);
    Found button = FindColor(list, UITestScene::kButtonColor);
    Found strip = FindColor(list, {0, 1, 0, 1});
    EXPECT_LT(panelFound.last, button.first);
    EXPECT_GT(strip.first, button.last);
    EXPECT_EQ(strip.count, 4u * 13);  // glyphs, spaces draw nothing
    EXPECT_TRUE(Inside(strip.bounds, {0, 0, 1080, 38}, 1));
    EXPECT_GT(strip.bounds.x + strip.bounds.width, 1070);  // right-aligned
    EXPECT_GT(strip.bounds.height, 25);

    popup->GetComponent<Canvas>()->sortingOrder = 1;
    Build();
    EXPECT_GT(FindColor(list, panelColor).first, FindColor(list, UITestScene::kButtonColor).last);
}

TEST_F(RendererTest, SteadyFramesDoNotAllocate) {
    AddCamera({0, 0, 1, 1}, Color::Black());
    AddMarker("A", 0, Color::White());
    ui.engine.scene().CreateGameObject("Stats")->AddComponent<StripLabel>();
    ui.inputArea->GetComponent<PointerRecorder>()->SetEnabled(false);  // it writes a log
    const std::vector<PointerEvent> tap{{PointerEventType::Down, 0, 540, 900},
                                        {PointerEventType::Up, 0, 540, 900}};
    Build();  // first frame: the font loads, lists grow
    ui.engine.ui().ProcessPointerEvents(tap);
    size_t before = HeapAllocationCount();
    for (int i = 0; i < 3; ++i) {
        Build();
        ui.engine.ui().ProcessPointerEvents(tap);
    }
    EXPECT_EQ(HeapAllocationCount() - before, 0u);
}

}  // namespace
}  // namespace engine
