// The default scene on screens of every shape: the interface lies inside the
// camera's viewport, where the world is drawn, and a press on what is drawn
// reaches it, also after the screen changes size during the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessServices.h"
#include "engine/media/Camera.h"
#include "engine/ui/RectTransform.h"
#include "services/ServiceSettings.h"

namespace {

using engine::Rect;
using engine::Vec2;

struct Screen {
    int width, height;
};

// The centred 9:16 rectangle of a screen, in pixels.
Rect DesignArea(Screen s) {
    float w = float(s.width), h = float(s.height);
    if (w * 16 >= h * 9) return {(w - h * 9 / 16) / 2, 0, h * 9 / 16, h};
    return {0, (h - w * 16 / 9) / 2, w, w * 16 / 9};
}

bool Inside(Rect inner, Rect outer) {
    const float slack = 0.5f;
    return inner.width > 0 && inner.height > 0 && inner.x >= outer.x - slack &&
           inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string Describe(Rect r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

class Game {
  public:
    explicit Game(Screen screen) {
        SessionOptions options;
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        options.assetFolder = FF_SOURCE_DIR "/assets";
        session_ = StartGameSession(options, [this](engine::Engine& e) { services_.Attach(e); });
        EXPECT_TRUE(session_.errors.empty());
        Step(2);
    }

    engine::Engine& engine() { return *session_.engine; }
    const std::vector<std::string>& openedLinks() const { return services_.links.urls; }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine().step(1.0f / 60);
    }
    void Tap(Vec2 at) {
        engine().QueuePointerEvent({engine::PointerEventType::Down, 0, at.x, at.y});
        Step(1);
        engine().QueuePointerEvent({engine::PointerEventType::Up, 0, at.x, at.y});
        Step(1);
    }

    Rect Viewport() { return engine::Camera::Main(engine().scene())->PixelRect(); }
    Rect WidgetRect(const char* path) {
        engine::GameObject* go = engine().scene().FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<engine::RectTransform>()->WorldRect() : Rect{};
    }
    // Pixel bounds of the drawn vertices of one colour (the policy link's label is the only
    // text in its colour).
    Rect DrawnBounds(engine::Color color) {
        const engine::DrawList& list = engine().BuildDrawList();
        auto want = engine::DrawList::ToBytes(color);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vertex& v : list.vertices) {
            if (decltype(want){v.r, v.g, v.b, v.a} != want) continue;
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
        return x1 >= x0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    }

  private:
    HeadlessServices services_;  // outlives the engine, which holds it as a frame hook
    GameSession session_;
};

const engine::Color kPolicyLabel{1, 1, 1, 0.6f};

// The score, a bottom button and the policy link lie inside the viewport, which is the
// screen's centred 9:16 area; a tap on the link's drawn label opens the policy.
void ExpectAlignedAndReachable(Game& game, Screen screen) {
    Rect view = game.Viewport();
    Rect design = DesignArea(screen);
    EXPECT_NEAR(view.x, design.x, 0.5f);
    EXPECT_NEAR(view.y, design.y, 0.5f);
    EXPECT_NEAR(view.width, design.width, 0.5f);
    EXPECT_NEAR(view.height, design.height, 0.5f);
    for (const char* path :
         {"Canvas/ScoreInGame", "Canvas/Settings/Rate", "Canvas/Settings/Privacy"}) {
        Rect r = game.WidgetRect(path);
        EXPECT_TRUE(Inside(r, view))
            << path << " at " << Describe(r) << " outside " << Describe(view);
    }
    Rect label = game.DrawnBounds(kPolicyLabel);
    ASSERT_GT(label.width, 0) << "the policy label is not drawn";
    EXPECT_TRUE(Inside(label, game.WidgetRect("Canvas/Settings/Privacy"))) << Describe(label);
    size_t before = game.openedLinks().size();
    game.Tap({label.x + label.width / 2, label.y + label.height / 2});
    ASSERT_EQ(game.openedLinks().size(), before + 1);
    EXPECT_EQ(game.openedLinks().back(), ServiceSettings::Get().privacyPolicyUrl);
}

const Screen kScreens[] = {
    {1080, 2340},  // 19.5:9 phone
    {1080, 2400},  // 20:9 phone
    {1080, 1920},  // the design's own 9:16
    {720, 1280},   // 9:16, smaller
    {1536, 2048},  // 4:3 tablet
    {2048, 1536},  // landscape
};

TEST(ScreenFit, InterfaceLiesInTheViewportAndPressesReachWhatIsDrawn) {
    for (Screen s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Game game(s);
        ExpectAlignedAndReachable(game, s);
    }
}

TEST(ScreenFit, LayoutCameraAndPointerFollowASizeChangeInTheSameFrame) {
    Game game({1080, 1920});
    for (Screen s : {Screen{1080, 2340}, Screen{2340, 1080}, Screen{1080, 2200}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        game.engine().SetScreenSize(s.width, s.height);
        game.Step(1);
        ExpectAlignedAndReachable(game, s);
    }
}

}  // namespace
