/*
 * Runs coroutines on a component and checks in which frame, and in which order, their steps
 * happen. Timeline holds the routines; each writes "label@frame" into its events list, which the
 * tests compare whole, so a step that is missing, extra or late shows up. RoutineTest gives each
 * test a new engine with one Timeline and moves time on through Steps. A routine's first step runs
 * inside StartRoutine, before any engine step, so those marks carry the frame count at the moment
 * of starting.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/routines/FramePool.h"

using engine::Engine;
using engine::Routine;

namespace {

struct Timeline : engine::Component {
    std::vector<std::string> events;
    void Mark(const std::string& what) {
        events.push_back(what + "@" + std::to_string(engine().time().frameCount));
    }

    // The label is taken by value because the coroutine frame must own it: a reference to the
    // caller's temporary string would dangle once the wait suspends.
    Routine WaitThenMark(float seconds, std::string label) {
        Mark(label + ".begin");
        co_await engine::WaitSeconds(seconds);
        Mark(label + ".end");
    }
    Routine FrameThenEnd() {
        Mark("f.begin");
        co_await engine::NextFrame();
        Mark("f.next");
        co_await engine::EndOfFrame();
        Mark("f.eof");
    }
    // Waits for the end of the frame again and again, and starts one more such wait
    // from inside the end-of-frame pass.
    Routine EveryEndOfFrame(int times) {
        for (int i = 0; i < times; ++i) {
            Mark("e");
            // The pass with i == 0 runs inside StartRoutine, outside the end-of-frame pass. From i
            // == 1 on, the body is resumed by that pass, so the extra routine starts while the
            // pass is going on.
            if (i == 1) StartRoutine(EndOfFrameOnce());
            co_await engine::EndOfFrame();
        }
        Mark("e.done");
    }
    Routine EndOfFrameOnce() {
        Mark("o.begin");
        co_await engine::EndOfFrame();
        Mark("o.eof");
    }
    Routine Outer() {
        Mark("outer.begin");
        co_await StartRoutine(WaitThenMark(0.05f, "inner"));
        Mark("outer.end");
    }
    // Restarts itself after each wait, as per-frame behaviours do. Calling a routine only
    // makes its frame, but clang takes the call for endless recursion.
    int steps = 0;
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
    Routine SelfRestarting() {
        ++steps;
        // Waiting one frame's length means the next step with the same dt already satisfies the
        // wait, which gives one run per frame.
        co_await engine::WaitSeconds(engine().time().deltaTime);
        // The new routine is made while this one is still running, so for a moment two coroutine
        // frames exist.
        StartRoutine(SelfRestarting());
    }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    Routine ThrowsAfter(int frames) {
        // With frames = 0 the loop body is skipped, yet the co_await still makes this a coroutine.
        // The throw then happens in the first step, within StartRoutine.
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        throw std::runtime_error("boom " + std::to_string(frames));
    }
    Routine StopsItself() {
        Mark("s.begin");
        StopAllRoutines();
        Mark("s.after-stop");  // the current step still finishes
        // The stop takes hold here: once suspended, the routine is not resumed, so the last mark
        // is missing from the expected list.
        co_await engine::NextFrame();
        Mark("s.never");
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    Timeline* t = nullptr;
    void SetUp() override { t = engine.scene().CreateGameObject("t")->AddComponent<Timeline>(); }
    // The waits in the tests are picked to fit the default of 0.1 s: 0.05 ends after one step,
    // 0.25 after three.
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
};

TEST_F(RoutineTest, FirstStepRunsAtOnce) {
    t->StartRoutine(t->WaitThenMark(1, "a"));
    EXPECT_EQ(t->events, (std::vector<std::string>{"a.begin@0"}));
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTime) {
    Steps(1);
    t->StartRoutine(t->WaitThenMark(0.25f, "a"));
    Steps(3);  // 0.1 + 0.1 + 0.1 >= 0.25 at frame 4
    EXPECT_EQ(t->events, (std::vector<std::string>{"a.begin@1", "a.end@4"}));
}

TEST_F(RoutineTest, WaitZeroResumesNextFrame) {
    Steps(1);
    t->StartRoutine(t->WaitThenMark(0, "z"));
    Steps(1);
    EXPECT_EQ(t->events, (std::vector<std::string>{"z.begin@1", "z.end@2"}));
}

TEST_F(RoutineTest, LongFrameEndsSeveralWaitsAtOnce) {
    t->StartRoutine(t->WaitThenMark(0.2f, "a"));
    t->StartRoutine(t->WaitThenMark(0.3f, "b"));
    engine.step(5.0f);  // clamped to 1/3 s
    // Both waits fit into the clamped third of a second, and they end in the order in which they
    // were started.
    EXPECT_EQ(t->events,
              (std::vector<std::string>{"a.begin@0", "b.begin@0", "a.end@1", "b.end@1"}));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    Steps(1);
    t->StartRoutine(t->FrameThenEnd());
    Steps(1);
    EXPECT_EQ(t->events, (std::vector<std::string>{"f.begin@1", "f.next@2", "f.eof@2"}));
}

TEST_F(RoutineTest, EndOfFrameWaitsStartedInsideTheEndOfFramePassRunAtTheNextOne) {
    t->StartRoutine(t->EveryEndOfFrame(3));
    Steps(4);
    // At frame 2 "e" comes before "o.eof", although the inner routine began its wait first at
    // frame 1. The order expected is that of starting the routines, not of reaching the wait.
    EXPECT_EQ(t->events,
              (std::vector<std::string>{"e@0", "e@1", "o.begin@1", "e@2", "o.eof@2", "e.done@3"}));
}

TEST_F(RoutineTest, WaitForAnotherRoutine) {
    t->StartRoutine(t->Outer());
    Steps(2);
    // The inner wait ends at frame 1, but the routine waiting for it goes on only at frame 2.
    EXPECT_EQ(t->events, (std::vector<std::string>{"outer.begin@0", "inner.begin@0", "inner.end@1",
                                                   "outer.end@2"}));
}

TEST_F(RoutineTest, SelfRestartingRoutineStepsOncePerFrameWithoutAllocating) {
    t->StartRoutine(t->SelfRestarting());
    Steps(3, 1.0f / 60);
    // The first three steps let the pool fill up, so the count taken here covers the warm-up, and
    // the next 100 steps must add nothing to it.
    size_t heap = engine::FramePool::HeapAllocations();
    Steps(100, 1.0f / 60);
    // One run at the start, 3 from the warm-up and 100 more make 104.
    EXPECT_EQ(t->steps, 104);
    EXPECT_EQ(engine.routines().CountFor(t->Id()), 1u);
    EXPECT_EQ(engine::FramePool::HeapAllocations(), heap);
}

// A routine that throws, on its first step or a later one, ends with a log line;
// the routines after it in the pass still run that frame.
TEST_F(RoutineTest, AThrowingRoutineEndsWithALogLineAndTheOthersGoOn) {
    engine::LogCapture log;
    t->StartRoutine(t->ThrowsAfter(0));
    t->StartRoutine(t->ThrowsAfter(1));
    t->StartRoutine(t->FrameThenEnd());
    // The routine that threw in its first step is already gone, which leaves the other two.
    EXPECT_EQ(engine.routines().Count(), 2u);
    Steps(2);
    EXPECT_EQ(log.Count("Routine failed: boom 0"), 1);
    EXPECT_EQ(log.Count("Routine failed: boom 1"), 1);
    EXPECT_EQ(t->events, (std::vector<std::string>{"f.begin@0", "f.next@1", "f.eof@1"}));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopAllFromInsideFinishesTheStepThenEnds) {
    t->StartRoutine(t->StopsItself());
    Steps(2);
    EXPECT_EQ(t->events, (std::vector<std::string>{"s.begin@0", "s.after-stop@0"}));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopAllAndDisableEndRoutines) {
    t->StartRoutine(t->WaitThenMark(0.1f, "a"));
    t->StopAllRoutines();
    t->StartRoutine(t->WaitThenMark(0.1f, "b"));
    t->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(t->events, (std::vector<std::string>{"a.begin@0", "b.begin@0"}));
}

TEST_F(RoutineTest, RoutineStartedDuringThePassWaitsForTheNextPass) {
    struct Starter : engine::Component {
        Timeline* target = nullptr;
        Routine Kick() {
            // This wait puts the StartRoutine call below inside the pass of frame 1. The new
            // routine's own NextFrame must then hold until frame 2 and not be met by the pass
            // under way.
            co_await engine::NextFrame();
            target->StartRoutine(target->FrameThenEnd());
        }
    };
    auto* s = engine.scene().CreateGameObject("s")->AddComponent<Starter>();
    s->target = t;
    s->StartRoutine(s->Kick());
    Steps(2);
    EXPECT_EQ(t->events, (std::vector<std::string>{"f.begin@1", "f.next@2", "f.eof@2"}));
}

TEST_F(RoutineTest, DestroyedOwnerEndsRoutinesAndRefsTestFalse) {
    t->StartRoutine(t->WaitThenMark(0.5f, "a"));
    engine::Ref<Timeline> ref = t;
    engine.scene().Destroy(&t->gameObject());
    EXPECT_TRUE(ref);  // deferred to the end of the frame
    Steps(1);
    EXPECT_FALSE(ref);
    // The 0.5 s wait is far from over after a step of 0.1 s, so the count can drop to 0 only
    // because the owner was destroyed.
    EXPECT_EQ(engine.routines().Count(), 0u);
}

}  // namespace
