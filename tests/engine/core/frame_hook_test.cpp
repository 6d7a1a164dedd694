/*
 * Pins down where in a frame the engine calls its hooks and what it hands them. RecordingHook
 * writes to the same call list as the Recorder component, so one comparison shows hooks and game
 * callbacks interleaved. Input is queued first and takes effect in the next step: pauses, then
 * pointers passed from hook to hook, then the update, then drawing, capture and AfterFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/FrameHook.h"

using engine::DrawList;
using engine::Engine;
using engine::PointerEvent;
using engine::PointerEventType;
using test::Calls;
using test::Recorder;

namespace {

// Records where in the frame it is called; optionally presents, decorates with one
// rectangle, keeps pointers of one id for itself and answers captures.
struct RecordingHook : engine::FrameHook {
    std::string label;
    bool presents = false;
    // An event whose id equals this is seen but not passed on. The default of -1 lets through the
    // ids 1 and 7 that the tests use.
    int swallowId = -1;
    std::vector<PointerEvent> seen;
    size_t presentedVertices = 0, capturedVertices = 0;

    explicit RecordingHook(std::string l) : label(std::move(l)) {}
    void Note(const std::string& what) { Calls().push_back(label + "." + what); }

    void OnPause(bool paused) override { Note(paused ? "OnPause(true)" : "OnPause(false)"); }
    // An event reaches later hooks and the game only if it is appended to toGame; leaving it out
    // is how a hook keeps it.
    void RoutePointers(std::span<const PointerEvent> events,
                       std::vector<PointerEvent>& toGame) override {
        Note("RoutePointers");
        for (const PointerEvent& e : events) {
            seen.push_back(e);
            if (e.id != swallowId) toGame.push_back(e);
        }
    }
    // Not noted in the call list, so the expected sequences do not depend on how often the engine
    // asks.
    bool Presents() const override { return presents; }
    void Decorate(DrawList& frame) override {
        Note("Decorate");
        frame.AddRect(0, 0, 1, 1, engine::Color{1, 0, 0, 1});
    }
    void Present(const DrawList& frame) override {
        Note("Present");
        presentedVertices = frame.vertices.size();
    }
    // Returning true claims the picture: the hook added second gets no Capture call after the
    // first has answered.
    bool Capture(const DrawList& picture, const std::string&) override {
        Note("Capture");
        capturedVertices = picture.vertices.size();
        return true;
    }
    void AfterFrame(Engine&) override { Note("AfterFrame"); }
};

struct FrameHookTest : ::testing::Test {
    Engine engine;
    void SetUp() override { Calls().clear(); }
};

TEST_F(FrameHookTest, HooksRunAtTheirPlacesInTheFrameInTheOrderAdded) {
    RecordingHook first("first"), second("second");
    // One presenting hook is enough: the first hook has presents false, yet it is asked to
    // decorate and present as well.
    second.presents = true;
    engine.AddFrameHook(first);
    engine.AddFrameHook(second);
    engine.AddFrameHook(first);  // once only
    engine.scene().CreateGameObject("a")->AddComponent<Recorder>("a");
    // Adding the component has already logged its Awake and OnEnable, which are not part of the
    // frame under test.
    Calls().clear();
    engine.QueuePause(true);
    engine.CaptureScreenshot("shot.png");
    engine.step(0.016f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "first.OnPause(true)", "second.OnPause(true)", "a.Pause(true)",
                           "a.Start", "first.RoutePointers", "second.RoutePointers", "a.Update",
                           "first.Decorate", "second.Decorate", "first.Present", "second.Present",
                           "first.Capture", "first.AfterFrame", "second.AfterFrame"}));
    // The presented frame carries both decorations; the capture is the game's own picture.
    EXPECT_EQ(second.presentedVertices, first.capturedVertices + 8);

    engine.RemoveFrameHook(first);
    // The pause and the capture were used up by the first step and Start has run, so only the
    // repeating calls of the remaining hook and the component are left.
    Calls().clear();
    engine.step(0.016f);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"second.RoutePointers", "a.Update", "second.Decorate",
                                        "second.Present", "second.AfterFrame"}));
}

TEST_F(FrameHookTest, WithoutAPresentingHookThePictureIsBuiltOnlyForACapture) {
    RecordingHook hook("h");
    engine.AddFrameHook(hook);
    engine.step(0.016f);
    // No Decorate or Present appears, since no hook asks for the picture.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"h.RoutePointers", "h.AfterFrame"}));
    Calls().clear();
    engine.CaptureScreenshot("shot.png");
    engine.step(0.016f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"h.RoutePointers", "h.Capture", "h.AfterFrame"}));
}

TEST_F(FrameHookTest, EachHookSeesOnlyWhatTheHooksBeforeItLetThrough) {
    RecordingHook card("card"), next("next");
    card.swallowId = 7;
    engine.AddFrameHook(card);
    engine.AddFrameHook(next);
    engine.QueuePointerEvent({PointerEventType::Down, 1, 10, 20});
    engine.QueuePointerEvent({PointerEventType::Down, 7, 30, 40});
    engine.step(0.016f);
    // The first hook sees both events, including the one it keeps; the second sees only id 1.
    ASSERT_EQ(card.seen.size(), 2u);
    ASSERT_EQ(next.seen.size(), 1u);
    EXPECT_EQ(next.seen[0].id, 1);
    // The game saw the last event let through, not the swallowed one.
    EXPECT_EQ(engine.pointerPosition().x, 10);
    EXPECT_EQ(engine.pointerPosition().y, 20);
}

}  // namespace
