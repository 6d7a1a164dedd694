/*
 * Drives the UI event system with simulated pointer events and checks which object receives each
 * down, up and click, and in what order. Most tests build a fresh UITestScene, send events through
 * Tap, Send or the engine's queue, then compare the scene's log and click count with what routing
 * should give. A press is settled in two stages: a raycast finds the topmost hit, then the search
 * for a handler climbs from it through its parents. The object found is remembered per pointer
 * until the release, so later changes to the scene can still affect a press in progress.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UITestScene.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;
// Screen pixels with y running down. On the default 1080 x 1920 screen the button covers x 340 to
// 740 and y 1620 to 1820, so this point lies inside it.
constexpr Vec2 kOnButton{540, 1700};
// Above the button and below the title, which ends at y 250, so only the full-screen input area is
// hit here.
constexpr Vec2 kOnArea{540, 900};

TEST(EventSystemTest, PressAndReleaseOnTheButtonClicksIt) {
    UITestScene ui;
    ui.Tap(kOnButton.x, kOnButton.y);
    // The release is delivered before the click it causes.
    EXPECT_EQ(ui.log, (Log{"down Button", "up Button", "click Button"}));
    EXPECT_EQ(ui.clicks, 1);
}

TEST(EventSystemTest, ReleaseElsewhereGoesToThePressTargetWithoutAClick) {
    UITestScene ui;
    ui.Send(PointerEventType::Down, kOnButton.x, kOnButton.y);
    ui.Send(PointerEventType::Move, kOnArea.x, kOnArea.y);
    ui.Send(PointerEventType::Up, kOnArea.x, kOnArea.y);
    EXPECT_EQ(ui.log, (Log{"down Button", "up Button"}));
    EXPECT_EQ(ui.clicks, 0);

    // Wandering off and back before the release still clicks.
    ui.log.clear();
    ui.Send(PointerEventType::Down, kOnButton.x, kOnButton.y);
    ui.Send(PointerEventType::Move, kOnArea.x, kOnArea.y);
    // x 640 is still within the button, which ends at 740: a click needs the release over the
    // pressed object, not at the pressed point.
    ui.Send(PointerEventType::Up, kOnButton.x + 100, kOnButton.y);
    EXPECT_EQ(ui.log, (Log{"down Button", "up Button", "click Button"}));
}

TEST(EventSystemTest, CancelReleasesWithoutAClick) {
    UITestScene ui;
    ui.Send(PointerEventType::Down, kOnButton.x, kOnButton.y);
    ui.Send(PointerEventType::Cancel, kOnButton.x, kOnButton.y);
    // To the handler a cancel looks like a release: it gets the up that balances its down, even
    // with the pointer still over the button, but no click.
    EXPECT_EQ(ui.log, (Log{"down Button", "up Button"}));
    EXPECT_EQ(ui.clicks, 0);
    ui.Send(PointerEventType::Up, kOnButton.x, kOnButton.y);  // nothing is pressed any more
    EXPECT_EQ(ui.log.size(), 2u);
}

TEST(EventSystemTest, TheTopmostTargetWins) {
    UITestScene ui;
    // The button lies over the input area; off the button the area gets the press.
    ui.Tap(kOnArea.x, kOnArea.y);
    EXPECT_EQ(ui.log, (Log{"down InputArea", "up InputArea", "click InputArea"}));

    // A later sibling over the button takes it.
    ui.log.clear();
    // Anchors count y upwards, so 0 to 0.5 is the lower half of the canvas: pixel rows 960 to
    // 1920, which include the button.
    GameObject* cover = ui.Widget("Cover", ui.canvasObject, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
    cover->AddComponent<Image>();
    ui.Record(cover);
    ui.Tap(kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.log, (Log{"down Cover", "up Cover", "click Cover"}));

    // A canvas with a higher sorting order is on top whatever its creation order.
    ui.log.clear();
    // Raised above LowCanvas, which is created later, so creation order and sorting order disagree
    // and only the latter can explain the result.
    ui.canvas->sortingOrder = 5;
    GameObject* low = ui.engine.scene().CreateGameObject("LowCanvas");
    low->AddComponent<Canvas>()->sortingOrder = 1;
    GameObject* under = ui.Widget("Under", low, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    under->AddComponent<Image>();
    ui.Record(under);
    ui.Tap(kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.log.front(), "down Cover");
    // Now 0 against LowCanvas's 1, so the same tap must reach Under instead.
    ui.canvas->sortingOrder = 0;
    ui.log.clear();
    ui.Tap(kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.log.front(), "down Under");
}

// The canvases that take presses follow their component and object through
// every change: turned off and on, deactivated, added later, destroyed.
TEST(EventSystemTest, OnlyEnabledCanvasesOnActiveObjectsTakePresses) {
    UITestScene ui;
    GameObject* top = ui.engine.scene().CreateGameObject("TopCanvas");
    // Deactivated before the canvas is added, so step 0 covers a canvas that has never been on an
    // active object.
    top->SetActive(false);
    Canvas* topCanvas = top->AddComponent<Canvas>();
    topCanvas->sortingOrder = 1;
    GameObject* cover = ui.Widget("Cover", top, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    cover->AddComponent<Image>();
    ui.Record(cover);
    // Returns the first log entry of a fresh tap. Calling front() on an empty vector is undefined,
    // so a tap that reaches no handler is reported as "nothing".
    auto first = [&] {
        ui.log.clear();
        ui.Tap(kOnButton.x, kOnButton.y);
        return ui.log.empty() ? std::string("nothing") : ui.log.front();
    };
    // Each step builds on the state left by the ones before, so their order matters. For example,
    // step 4 turns off the lower canvas and Cover still answers; step 5 turns off the upper one as
    // well and nothing is left to hit.
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[] {}, "down Button"},
        {[&] { top->SetActive(true); }, "down Cover"},
        {[&] { topCanvas->SetEnabled(false); }, "down Button"},
        {[&] { topCanvas->SetEnabled(true); }, "down Cover"},
        {[&] { ui.canvasObject->SetActive(false); }, "down Cover"},
        {[&] { top->SetActive(false); }, "nothing"},
        {[&] { ui.canvasObject->SetActive(true); }, "down Button"},
        {[&] { top->SetActive(true); }, "down Cover"},
        {[&] {
             // The flush completes the destruction before the tap that checks this step.
             ui.engine.scene().Destroy(top);
             ui.engine.scene().FlushDestroyed();
         },
         "down Button"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        EXPECT_EQ(first(), steps[i].second) << "step " << i;
    }
}

TEST(EventSystemTest, AHitWithoutAHandlerGoesToTheFirstHandlingParent) {
    UITestScene ui;
    // The label's text covers the button and has no handler: the button gets it.
    ASSERT_TRUE(ui.labelText->raycastTarget);
    ui.Tap(kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.clicks, 1);
    std::vector<RaycastResult> hits;
    PointerEventData at;
    at.position = kOnButton;
    ui.engine.ui().Raycast(at, hits);
    ASSERT_FALSE(hits.empty());
    // The raycast reports the label itself, although the tap above clicked the button. Finding the
    // handling parent is a separate stage.
    EXPECT_EQ(hits.front().gameObject.Get(), ui.label);

    // A disabled handler is passed over, up to the canvas (which has none): nothing.
    ui.log.clear();
    // The button object carries two handlers, the recorder and the Button component. Both must be
    // off, or the search would still stop here.
    ui.button->GetComponent<PointerRecorder>()->SetEnabled(false);
    ui.buttonComponent->SetEnabled(false);
    ui.Tap(kOnButton.x, kOnButton.y);
    // The input area also lies under this point and has a handler, yet it gets nothing: only the
    // topmost hit's parents are searched, not the next hit down.
    EXPECT_TRUE(ui.log.empty());
    EXPECT_EQ(UISystem::FindPointerHandler(ui.label), nullptr);

    // Every handling component on the object receives it, in order.
    ui.buttonComponent->SetEnabled(true);
    ui.button->GetComponent<PointerRecorder>()->SetEnabled(true);
    // A second recorder on the same object doubles every log entry. Both get the down before
    // either gets the up, so delivery goes event by event, not component by component.
    ui.Record(ui.button);
    ui.Tap(kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.log, (Log{"down Button", "down Button", "up Button", "up Button", "click Button",
                           "click Button"}));
}

TEST(EventSystemTest, InactiveAndNonTargetObjectsAreIgnored) {
    UITestScene ui;
    ui.button->SetActive(false);
    ui.Tap(kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.log.front(), "down InputArea");
    EXPECT_EQ(ui.clicks, 0);

    ui.log.clear();
    ui.button->SetActive(true);
    // Both graphics must stop being targets. With the label's text still on, the hit would climb
    // from the label to the button as before.
    ui.buttonImage->raycastTarget = false;
    ui.labelText->raycastTarget = false;
    ui.Tap(kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.log.front(), "down InputArea");

    // A whole canvas switched off takes its objects with it.
    ui.log.clear();
    ui.canvasObject->SetActive(false);
    ui.Tap(kOnArea.x, kOnArea.y);
    EXPECT_TRUE(ui.log.empty());
}

TEST(EventSystemTest, APressTargetThatGoesAwayGetsNoRelease) {
    UITestScene ui;
    ui.Send(PointerEventType::Down, kOnButton.x, kOnButton.y);
    EXPECT_TRUE(ui.buttonComponent->IsPressed());
    ui.button->SetActive(false);
    // Deactivating the object drops the pressed state at once, without waiting for the release.
    EXPECT_FALSE(ui.buttonComponent->IsPressed());
    ui.Send(PointerEventType::Up, kOnButton.x, kOnButton.y);
    // The release is not passed on to the input area, which is now topmost at that point.
    EXPECT_EQ(ui.log, (Log{"down Button"}));

    // Destroyed while held: the release is dropped too.
    ui.log.clear();
    ui.Send(PointerEventType::Down, kOnArea.x, kOnArea.y);
    ui.engine.scene().Destroy(ui.inputArea);
    // A frame runs between the destruction and the release, so the up arrives when its target is
    // gone.
    ui.engine.step(0.016f);
    ui.Send(PointerEventType::Up, kOnArea.x, kOnArea.y);
    EXPECT_EQ(ui.log, (Log{"down InputArea"}));
}

TEST(EventSystemTest, PointersAreTrackedEachOnTheirOwn) {
    UITestScene ui;
    ui.Send(PointerEventType::Down, kOnArea.x, kOnArea.y, 1);
    ui.Send(PointerEventType::Down, kOnButton.x, kOnButton.y, 2);
    ui.Send(PointerEventType::Move, 10, 20, 1);
    // The pointer obtained here is read again after the release below, so a tracked pointer's data
    // must stay in place when other events arrive and when its press ends.
    const PointerEventData* first = ui.engine.ui().FindPointer(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position, (Vec2{10, 20}));
    EXPECT_EQ(first->pressPosition, kOnArea);
    EXPECT_TRUE(first->pressed);
    EXPECT_EQ(first->pointerPress.Get(), ui.inputArea);
    ui.Send(PointerEventType::Up, kOnButton.x, kOnButton.y, 2);
    // Still a click, though the pointer moved over 1000 pixels from its press: the input area
    // fills the screen, and distance alone does not cancel a click.
    ui.Send(PointerEventType::Up, 10, 20, 1);
    EXPECT_EQ(ui.log, (Log{"down InputArea", "down Button", "up Button", "click Button",
                           "up InputArea", "click InputArea"}));
    EXPECT_FALSE(first->pressed);
    EXPECT_EQ(first->pointerPress, nullptr);
    EXPECT_EQ(ui.engine.ui().FindPointer(3), nullptr);

    // A second press on a held pointer (a lost release) releases the first target, unclicked.
    ui.log.clear();
    ui.Send(PointerEventType::Down, kOnButton.x, kOnButton.y, 1);
    ui.Send(PointerEventType::Down, kOnArea.x, kOnArea.y, 1);
    EXPECT_EQ(ui.log, (Log{"down Button", "up Button", "down InputArea"}));
}

TEST(EventSystemTest, RaycastListsHitsTopmostFirst) {
    UITestScene ui;
    GameObject* top = ui.engine.scene().CreateGameObject("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 2;
    // Anchored to the middle of the bottom edge and raised 200, so its centre is at pixel (540,
    // 1720), over the middle of the button and its label.
    GameObject* badge = ui.Widget("Badge", top, {0.5f, 0}, {0.5f, 0}, {50, 50}, {0, 200});
    badge->AddComponent<Image>();

    PointerEventData pointer = ui.engine.ui().CreatePointer();
    EXPECT_EQ(pointer.pointerId, PointerEventData::kUntracked);
    pointer.position = {540, 1720};
    std::vector<RaycastResult> hits = ui.engine.ui().Raycast(pointer);
    std::vector<std::string> names;
    for (const RaycastResult& r : hits) names.push_back(r.gameObject->name);
    // Higher canvas first, then child before parent and later sibling before earlier. The title is
    // absent because it lies near the top of the screen.
    EXPECT_EQ(names, (Log{"Badge", "Label", "Button", "InputArea"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].sortingOrder, 2);
    EXPECT_EQ(hits[1].sortingOrder, 0);
    // Depth falls strictly even from one canvas to the next, so it orders hits across the whole
    // screen and not just within a canvas.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GT(hits[i - 1].depth, hits[i].depth);

    // The caller's list is refilled, not appended to.
    pointer.position = {5, 5};
    // The list still holds the four earlier hits; appending would give five, where only the input
    // area is under (5, 5).
    ui.engine.ui().Raycast(pointer, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), ui.inputArea);
    EXPECT_TRUE(ui.log.empty());  // raycasts deliver nothing
}

TEST(EventSystemTest, TheButtonShadesItsGraphicAndIgnoresClicksWhenNotInteractable) {
    UITestScene ui;
    const Color white = Color::White();
    ui.Send(PointerEventType::Down, kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.buttonImage->stateTint(), ui.buttonComponent->pressedColor);
    // The button's own colour is full red, so a red below 1 shows that the tint reaches the drawn
    // colour.
    EXPECT_LT(ui.buttonImage->DrawColor().r, 1.0f);
    ui.Send(PointerEventType::Up, kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.buttonImage->stateTint(), white);

    ui.buttonComponent->SetInteractable(false);
    // SetInteractable updates the shade immediately, unlike the direct write to the field further
    // down, which needs a step.
    EXPECT_EQ(ui.buttonImage->stateTint(), ui.buttonComponent->disabledColor);
    ui.log.clear();
    ui.Tap(kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.clicks, 1);                   // only the first press and release clicked
    EXPECT_EQ(ui.log.front(), "down Button");  // still takes the press from the area below

    // A direct write shows from the next frame; disabling the button clears its shade.
    ui.buttonComponent->interactable = true;
    ui.engine.step(0.016f);
    EXPECT_EQ(ui.buttonImage->stateTint(), white);
    ui.Send(PointerEventType::Down, kOnButton.x, kOnButton.y);
    // Disabled while held, so the pressed shade has to be removed without a release.
    ui.buttonComponent->SetEnabled(false);
    EXPECT_EQ(ui.buttonImage->stateTint(), white);
}

TEST(EventSystemTest, EngineStepDeliversQueuedEventsInOrder) {
    UITestScene ui;
    ui.engine.QueuePointerEvent({PointerEventType::Down, 0, kOnButton.x, kOnButton.y});
    ui.engine.QueuePointerEvent({PointerEventType::Up, 0, kOnButton.x, kOnButton.y});
    ui.engine.QueuePointerEvent({PointerEventType::Down, 0, kOnArea.x, kOnArea.y});
    // One step delivers all three events, with neither press merged or skipped. The second press
    // has no release queued, so the log ends with its down.
    ui.engine.step(0.016f);
    EXPECT_EQ(ui.log, (Log{"down Button", "up Button", "click Button", "down InputArea"}));
    // A pointer made by CreatePointer starts at the position of the latest event.
    EXPECT_EQ(ui.engine.ui().CreatePointer().position, kOnArea);
}

// A click handler that unloads the whole scene under the event system's feet.
class UnloadOnClick : public Component {
    FF_COMPONENT(UnloadOnClick)
  public:
    static void Reflect(TypeBuilder<UnloadOnClick>&) {}
    bool HandlesPointer() const override { return true; }
    // Runs in the middle of delivering a release, before the click would follow, so the target and
    // its remaining handlers vanish during the delivery.
    void OnPointerUp(const PointerEventData&) override { scene().Unload(); }
};

TEST(EventSystemTest, AHandlerMayUnloadTheScene) {
    UITestScene ui;
    // Two copies, so that another handler is still waiting for the same release when the first one
    // unloads the scene.
    ui.button->AddComponent<UnloadOnClick>();
    ui.button->AddComponent<UnloadOnClick>();
    ui.Tap(kOnButton.x, kOnButton.y);
    EXPECT_EQ(ui.engine.scene().ObjectCount(), 0u);
    // The recorder was on the button first and logs the up before the unload; the click is then
    // dropped because its target no longer exists.
    EXPECT_EQ(ui.log, (Log{"down Button", "up Button"}));
    ui.Tap(kOnButton.x, kOnButton.y);  // nothing left to hit
}

}  // namespace
}  // namespace engine
