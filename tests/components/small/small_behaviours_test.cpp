/*
 * Tests two small components in separate engines: an overlay that shows a smoothed frame time, and
 * a click handler that invokes a list of callbacks. The overlay is checked through its number, its
 * label and the vertices it draws. The click test queues pointer events and lets a step deliver
 * them to an image on a canvas.
 */
#include <gtest/gtest.h>

#include "components/MobileUtilsScript.h"
#include "components/MouseDownBehaviour.h"
#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

TEST(MobileUtilsScript, SmoothedFrameTimeSettlesAtTheFrameRate) {
    engine::Engine e(engine::EngineConfig{1080, 1920});
    auto* overlay = e.scene().CreateGameObject("Overlay")->AddComponent<MobileUtilsScript>();
    e.step(1.0f / 60);
    e.step(1.0f / 60);
    // The average starts at 0: after n frames it shows (1 - 0.9^n) of the true time.
    EXPECT_NEAR(overlay->SmoothedDeltaTime(), (1 - 0.81f) / 60, 1e-6f);
    // After 202 frames 0.9^n is below one in a billion, so the label shows the true 16.67 ms,
    // rounded.
    for (int i = 0; i < 200; ++i) e.step(1.0f / 60);
    EXPECT_EQ(overlay->Label(), "16.7 ms (60 fps)");
}

TEST(MobileUtilsScript, DrawsInATopStripTwoPercentOfTheScreenHigh) {
    engine::EngineConfig config{1080, 1920};
    // The label's glyphs need the font from this folder; without it nothing would be drawn.
    config.assetFolder = FF_SOURCE_DIR "/assets";
    engine::Engine e(config);
    e.scene().CreateGameObject("Overlay")->AddComponent<MobileUtilsScript>();
    for (int i = 0; i < 30; ++i) e.step(1.0f / 60);
    const engine::DrawList& list = e.BuildDrawList();
    float minY = 1e9f, maxY = -1e9f, maxX = 0;
    for (const engine::Vertex& v : list.vertices) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        maxX = std::max(maxX, v.x);
    }
    // Must come before the range checks: with no vertices the starting values of minY and maxY
    // would pass both of them.
    ASSERT_FALSE(list.vertices.empty()) << "the font did not load";
    EXPECT_GE(minY, 0.0f);
    EXPECT_LE(maxY, 38.0f + 12.0f);  // 38 px line; glyph descenders may reach a little below
    EXPECT_GT(maxX, 1000.0f);        // aligned to the right edge
}

struct Tally : engine::Component {
    FF_COMPONENT(Tally)
  public:
    std::vector<std::string> calls;
    void A() { calls.push_back("A"); }
    void B() { calls.push_back("B"); }
    static void Reflect(engine::TypeBuilder<Tally>& t) {
        // Callbacks name their method as text, so a method must be listed here to be found.
        t.Method("A", &Tally::A).Method("B", &Tally::B);
    }
};

TEST(MouseDownBehaviour, EachClickInvokesTheCallbacksOnceInOrder) {
    engine::TypeRegistry::Instance().Register<Tally>();
    engine::Engine e(engine::EngineConfig{200, 200});
    auto* canvas = e.scene().CreateGameObject("Canvas");
    // Equal to the screen size, so one canvas unit is one pixel.
    canvas->AddComponent<engine::Canvas>()->referenceResolution = {200, 200};
    auto* target = e.scene().CreateGameObject("Target", &canvas->transform());
    target->AddComponent<engine::RectTransform>()->sizeDelta = {100, 100};
    target->AddComponent<engine::Image>();
    auto* tally = target->AddComponent<Tally>();
    auto* mouse = target->AddComponent<MouseDownBehaviour>();
    // B before A, unlike the order of declaration, so the result shows that the list's order
    // decides.
    mouse->OnClick.calls = {{target, "Tally", "B", {}}, {target, "Tally", "A", {}}};
    for (int i = 0; i < 2; ++i) {
        e.QueuePointerEvent({engine::PointerEventType::Down, 0, 100, 100});
        e.QueuePointerEvent({engine::PointerEventType::Up, 0, 100, 100});
        e.step(1.0f / 60);
    }
    EXPECT_EQ(tally->calls, (std::vector<std::string>{"B", "A", "B", "A"}));
}

}  // namespace
