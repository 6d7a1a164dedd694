#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//       co_await WaitSeconds(0.5f);   // scaled game time
//       co_await NextFrame();
//       co_await EndOfFrame();        // after rendering, before destroys
//       co_await StartRoutine(Other());  // until the other routine has ended
//   }
//   StartRoutine(Blink());  // runs at once up to the first wait
//
// A routine ends when its body returns, when its owner stops all its routines,
// or when the owner is disabled or destroyed. Member-function coroutines only:
// the owner outlives its routines, lambdas with captures do not.

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routines/CoroutineCompat.h"
#include "engine/routines/FramePool.h"

namespace engine {

class RoutineScheduler;
struct RoutineState;

enum class WaitKind : uint8_t { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Routine };

struct RoutinePromise;

// The result of calling a routine function; hand it to StartRoutine.
class Routine {
  public:
    using promise_type = RoutinePromise;
    using Handle = coro::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Identifies a started routine; tests false once it has ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(RoutineState* s, uint64_t serial) : state_(s), serial_(serial) {}
    bool Running() const;
    explicit operator bool() const { return Running(); }
    RoutineState* State() const { return state_; }

    // co_await on a handle waits until that routine has ended.
    bool await_ready() const { return !Running(); }
    void await_suspend(coro::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const {}

  private:
    RoutineState* state_ = nullptr;
    uint64_t serial_ = 0;
};

struct RoutinePromise {
    RoutineState* state = nullptr;
    // What the body waits for, written by the awaiter as the body suspends; the
    // scheduler reads it when its pass asks.
    WaitKind wait = WaitKind::None;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    static void* operator new(size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* p, size_t size) { FramePool::Free(p, size); }

    std::exception_ptr error;
};

// A frame wait, the usual one: a single store into the promise, inline, and
// nothing kept in the routine's frame across the suspension.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<RoutinePromise> h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Timed and end-of-frame waits, which tell the scheduler more (a wake time, or
// that the end-of-frame pass has a routine to visit).
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

// Waits the given seconds of scaled game time (at least until the next frame).
inline WaitAwaiter WaitSeconds(float seconds) {
    return {WaitKind::Seconds, seconds};
}
// Waits the given seconds of real time, independent of the time scale.
inline WaitAwaiter WaitSecondsRealtime(float seconds) {
    return {WaitKind::SecondsRealtime, seconds};
}
// Waits until the routine pass of the next frame.
inline NextFrameAwaiter NextFrame() {
    return {};
}
// Waits until the end of the current frame (after rendering).
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame};
}

}  // namespace engine
