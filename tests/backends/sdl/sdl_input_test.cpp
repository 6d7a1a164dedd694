/*
 * Feeds made-up SDL events to the input class and checks the frame it reports, with no window or
 * display. The fixture's helpers put events on SDL's global queue, and a later Poll takes them in
 * order and turns them into pointers, pause, quit and size. One input object lives through each
 * test, so held fingers and the pause state carry over from one Poll to the next.
 */
#include <gtest/gtest.h>

#include "backends/sdl/SdlInput.h"

namespace {

using backends::sdl::InputFrame;
using backends::sdl::SdlInput;
using engine::PointerEventType;
using Type = PointerEventType;

class SdlInputTest : public testing::Test {
  protected:
    // The event queue must be running before anything is pushed; the matching quit after each test
    // keeps leftover events from reaching the next one.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Finger positions are fractions of the window from 0 to 1, as SDL reports them, not pixels.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void Window(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        SDL_PushEvent(&e);
    }
    static void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }

    // Built from a plain size instead of a window. Pixel results follow from it: a finger at x 0.5
    // gives 0.5 * 540 = 270.
    SdlInput input{540, 960};
};

void ExpectPointer(const engine::PointerEvent& p, Type type, int id, float x, float y) {
    EXPECT_EQ(p.type, type);
    EXPECT_EQ(p.id, id);
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

TEST_F(SdlInputTest, FingerBecomesPointerInDrawablePixelsAndMouseIsIgnored) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it derives from touches with this id; using them would report the
    // same finger twice.
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&mouse);
    // The same press from an ordinary mouse is ignored too, so only finger events produce
    // pointers.
    mouse.button.which = 0;
    SDL_PushEvent(&mouse);
    Finger(SDL_FINGERMOTION, 5, 0.75f, 0.5f);
    Finger(SDL_FINGERUP, 5, 1.0f, 1.0f);
    const InputFrame& frame = input.Poll();
    ASSERT_EQ(frame.pointers.size(), 3u);
    ExpectPointer(frame.pointers[0], Type::Down, 0, 270, 240);
    ExpectPointer(frame.pointers[1], Type::Move, 0, 405, 480);
    ExpectPointer(frame.pointers[2], Type::Up, 0, 540, 960);
    EXPECT_FALSE(frame.pause.has_value());
    EXPECT_FALSE(frame.quit);
    EXPECT_EQ(frame.width, 540);
    EXPECT_EQ(frame.height, 960);
}

TEST_F(SdlInputTest, PointerIdsStaySmallAndStablePerFinger) {
    Finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f);     // id 0
    Finger(SDL_FINGERDOWN, 200, 0.2f, 0.2f);     // id 1
    Finger(SDL_FINGERDOWN, 100, 0.3f, 0.3f, 2);  // same finger id, other device: id 2
    Finger(SDL_FINGERUP, 100, 0.1f, 0.1f);       // frees id 0
    Finger(SDL_FINGERDOWN, 300, 0.4f, 0.4f);     // takes id 0 again
    Finger(SDL_FINGERMOTION, 200, 0.5f, 0.5f);   // still id 1
    Finger(SDL_FINGERMOTION, 999, 0.5f, 0.5f);   // never down: ignored
    Finger(SDL_FINGERUP, 999, 0.5f, 0.5f);       // never down: ignored
    const InputFrame& frame = input.Poll();
    std::vector<std::pair<Type, int>> got;
    for (const auto& p : frame.pointers) got.emplace_back(p.type, p.id);
    // Eight events give six entries, as the two for finger 999 leave no trace. The id freed by the
    // first lift is reused before a new one is handed out.
    std::vector<std::pair<Type, int>> want = {{Type::Down, 0}, {Type::Down, 1}, {Type::Down, 2},
                                              {Type::Up, 0},   {Type::Down, 0}, {Type::Move, 1}};
    EXPECT_EQ(got, want);
}

TEST_F(SdlInputTest, PauseIsReportedOnlyWhenItChanges) {
    struct Step {
        std::vector<Uint8> windowEvents;
        Uint32 appEvent;
        // No value means this Poll must report no change; true is a pause and false a resume.
        std::optional<bool> expected;
    } steps[] = {
        {{SDL_WINDOWEVENT_SHOWN}, 0, std::nullopt},  // already running
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN}, 0, true},
        {{SDL_WINDOWEVENT_MINIMIZED}, 0, std::nullopt},
        {{SDL_WINDOWEVENT_RESTORED}, 0, false},
        {{SDL_WINDOWEVENT_FOCUS_GAINED}, 0, std::nullopt},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, 0, std::nullopt},
        {{}, SDL_APP_WILLENTERBACKGROUND, true},
        {{}, SDL_APP_DIDENTERFOREGROUND, false},
        {{SDL_WINDOWEVENT_MINIMIZED}, 0, true},
        {{SDL_WINDOWEVENT_SHOWN}, 0, false},
    };
    int n = 0;
    // Steps depend on their order, because each starts from the pause state the previous one left.
    for (const Step& step : steps) {
        for (Uint8 e : step.windowEvents) Window(e);
        if (step.appEvent) Push(step.appEvent);
        // All events of a step are taken in by a single Poll, so losing and regaining focus within
        // one step cancels out and reports nothing.
        EXPECT_EQ(input.Poll().pause, step.expected) << "step " << n;
        ++n;
    }
}

TEST_F(SdlInputTest, PauseCancelsHeldFingers) {
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 2, 0.1f, 0.1f);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Finger(SDL_FINGERUP, 1, 0.6f, 0.6f);  // the lift after leaving is not a release
    const InputFrame& frame = input.Poll();
    // Down, Down, Up and Cancel. Finger 2 was already lifted and gets no cancel, and the late lift
    // of finger 1 adds nothing.
    ASSERT_EQ(frame.pointers.size(), 4u);
    // The cancel carries the finger's last known position, 0.5 * 540 = 270 and 0.5 * 960 = 480,
    // not the 0.6 of the later lift.
    ExpectPointer(frame.pointers[3], Type::Cancel, 0, 270, 480);
    EXPECT_EQ(frame.pause, true);

    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    const InputFrame& next = input.Poll();
    ASSERT_EQ(next.pointers.size(), 1u);
    // The cancel also freed id 0, so a new finger gets it after resuming.
    ExpectPointer(next.pointers[0], Type::Down, 0, 270, 480);
}

TEST_F(SdlInputTest, QuitAndResizeAreReported) {
    Push(SDL_QUIT);
    EXPECT_TRUE(input.Poll().quit);
    // Quit belongs to the frame in which it arrived and is cleared by the next Poll.
    EXPECT_FALSE(input.Poll().quit);

    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 800);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    const InputFrame& frame = input.Poll();
    EXPECT_TRUE(frame.resized);
    EXPECT_EQ(frame.width, 600);
    EXPECT_EQ(frame.height, 800);
    ASSERT_EQ(frame.pointers.size(), 1u);
    // The new size applies to events that follow it in the same Poll: 0.5 * 600 = 300 and 0.5 *
    // 800 = 400.
    ExpectPointer(frame.pointers[0], Type::Down, 0, 300, 400);
    EXPECT_FALSE(input.Poll().resized);
}

}  // namespace
