/*
 * Tests a folding settings menu and the controller of a sliding settings panel. The menu tests
 * build three animated items, click, open, close, disable or deactivate the menu, and check its
 * open flag, the runs its items started and their final scale. The controller test fills private
 * fields through the type registry and checks the panel and its animator.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "components/AnimationCurveBehaviour.h"
#include "engine/Engine.h"
#include "settings/SettingMenuController.h"
#include "settings/Settings.h"

namespace {

constexpr float kDt = 0.25f;

// A menu object with three items below it: the menu's own entry and two
// buttons, the last one not hidden. Every item records the runs it starts.
struct SettingsPanelTest : ::testing::Test {
    // The initialisers depend on this order: the menu is created in the engine's scene, and the
    // component is added to the menu.
    engine::Engine engine;
    engine::GameObject* menu = engine.scene().CreateGameObject("Settings");
    Settings* settings = menu->AddComponent<Settings>();
    std::vector<AnimationCurveBehaviour*> curves;
    std::vector<std::string> runs;  // "<item> Move" / "<item> Revert"

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            std::string name = "Item" + std::to_string(i);
            engine::GameObject* go = engine.scene().CreateGameObject(name, &menu->transform());
            go->transform().SetLocalScale({1, 1, 1});
            auto* curve = go->AddComponent<AnimationCurveBehaviour>();
            curve->Type = AnimationCurveType::Scale;
            // A straight line from 0 to 1 between the origin and target scales, so a finished run
            // leaves the scale at exactly 1, and a reverted one at 0.
            curve->AnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
            curve->Origin = {0, 0, 0};
            curve->Target = {1, 1, 1};
            // Two frames of 0.25 s; the tests step four to be sure that a run has ended.
            curve->Duration = 0.5f;
            // The name is copied because the loop variable is gone by the time the listener fires.
            curve->OnMove.AddListener([this, name] { runs.push_back(name + " Move"); });
            curve->OnRevert.AddListener([this, name] { runs.push_back(name + " Revert"); });
            curves.push_back(curve);
            settings->Items.push_back({.IsHiden = i != 2, .AnimationCurveBehaviour = curve});
        }
        engine.step(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    std::vector<std::string> All(const char* what) const {
        // Lists the items in the order they were added, so comparing with this also checks the
        // order in which the runs start.
        return {std::string("Item0 ") + what, std::string("Item1 ") + what,
                std::string("Item2 ") + what};
    }
    float ScaleX(int item) const { return curves[item]->transform().localScale().x; }
};

TEST_F(SettingsPanelTest, TransitionsOfTheMenu) {
    enum Action { Click, Open, Close };
    struct Row {
        bool startOpen;
        Action action;
        const char* runs;  // what every item starts, or nullptr
        bool endOpen;
    };
    // Each of the three actions from both states. Opening an open menu and closing a closed one
    // start no runs.
    const Row rows[] = {
        {false, Click, "Move", true},   {true, Click, "Revert", false},
        {false, Open, "Move", true},    {true, Open, nullptr, true},
        {false, Close, nullptr, false}, {true, Close, "Revert", false},
    };
    for (const Row& row : rows) {
        // The state carries over from the previous row, so a click is made only where it differs.
        // The first four rows follow on from each other; the fifth needs a click to close the menu
        // and the sixth one to open it.
        if (row.startOpen != settings->IsOpen()) settings->OnClick();
        Frames(4);  // let the runs finish
        // Drops the runs started by the preparing click.
        runs.clear();
        if (row.action == Click) settings->OnClick();
        if (row.action == Open) settings->Open();
        if (row.action == Close) settings->Close();
        std::vector<std::string> expected;
        if (row.runs) expected = All(row.runs);
        EXPECT_EQ(runs, expected) << row.startOpen << " " << row.action;
        EXPECT_EQ(settings->IsOpen(), row.endOpen) << row.startOpen << " " << row.action;
    }
}

TEST_F(SettingsPanelTest, TwoClicksPlayEveryCurveForwardThenBack) {
    settings->OnClick();
    Frames(4);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ScaleX(i), 1) << i;
    settings->OnClick();
    Frames(4);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ScaleX(i), 0) << i;
}

// Deactivation folds without animation: scales are set directly and no run starts. Item 0 is
// skipped as the first entry and item 2 because it is not hidden, so item 1 alone drops to 0.
TEST_F(SettingsPanelTest, DeactivatedWhileUnfoldedItFoldsAtOnceAndReactivatesQuietly) {
    settings->OnClick();
    Frames(4);
    runs.clear();
    menu->SetActive(false);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FLOAT_EQ(ScaleX(0), 1);  // the first entry is never reset, hidden or not
    EXPECT_EQ(curves[1]->transform().localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(ScaleX(2), 1);  // not hidden
    EXPECT_TRUE(runs.empty());

    menu->SetActive(true);
    // Gives a delayed run the chance to show up before the list is checked.
    Frames(2);
    EXPECT_TRUE(runs.empty());
    EXPECT_FLOAT_EQ(ScaleX(1), 0);
    // The menu counts as closed after the deactivation, so this click unfolds it.
    settings->OnClick();
    EXPECT_EQ(runs, All("Move"));
    EXPECT_TRUE(settings->IsOpen());
}

// A disabled component still obeys Open(). Enabling it closes the menu with animated Revert runs,
// unlike deactivation, which sets the scales at once.
TEST_F(SettingsPanelTest, EnablingAMenuOpenedWhileDisabledFoldsIt) {
    settings->SetEnabled(false);
    settings->Open();  // the items are still active, so they unfold
    EXPECT_TRUE(settings->IsOpen());
    runs.clear();
    settings->SetEnabled(true);
    EXPECT_EQ(runs, All("Revert"));
    EXPECT_FALSE(settings->IsOpen());
}

TEST_F(SettingsPanelTest, AnEmptyMenuOnlyFlipsItsState) {
    settings->Items.clear();
    settings->OnClick();
    EXPECT_TRUE(settings->IsOpen());
    settings->OnClick();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_TRUE(runs.empty());
}

TEST(SettingMenuControllerTest, OpensWithSlideInAndClosesToAnInactivePanel) {
    // Without this the type lookup below finds nothing.
    RegisterAllTypes();
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    engine::GameObject* panel = scene.CreateGameObject("Panel");
    panel->SetActive(false);
    auto* anim = panel->AddComponent<engine::Animator>();
    anim->states = {{"SlideIn", {}, 1}, {"SlideOut", {}, 1}};
    auto* controller = scene.CreateGameObject("Menu")->AddComponent<SettingMenuController>();
    // The fields are private: fill them as the scene loader does.
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("SettingMenuController");
    ASSERT_NE(type, nullptr);
    engine::LoadContext ctx;
    // Resolves object names in this scene. The lambda holds a reference, so the scene must outlive
    // the context.
    ctx.findObject = [&](std::string_view path) { return scene.FindByPath(path); };
    // Read returns an error text; an empty one means that the field was filled.
    ASSERT_EQ(type->FindField("settingPanel")->Read(*controller, "Panel", ctx), "");
    // Names the same object as the field above, but this field receives the animator on it.
    ASSERT_EQ(type->FindField("settingPanelAnim")->Read(*controller, "Panel", ctx), "");

    controller->OpenSettingsPanel();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(anim->CurrentState(), "SlideIn");
    controller->CloseSettingsPanel();
    // No frame was stepped since the call, so closing hides the panel at once and does not wait
    // for an animation.
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
