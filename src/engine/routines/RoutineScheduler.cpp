/*
 * Drives coroutine routines from start to end, with one recycled state record per routine.
 * Starting one runs its body to the first wait; an awaiter leaves the wait kind in the promise
 * and, where needed, a wake time or awaited handle in the record. The two frame passes walk the
 * active list in start order and resume those whose wait is over. Ended routines stay listed as
 * dead until no pass is running, then their records move to the free list.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// A recycled record gets a new serial, so a handle with serial 5 tests false once the record holds
// routine 9.
bool RoutineHandle::Running() const {
    return state_ && state_->alive && state_->serial == serial_;
}

void RoutineHandle::await_suspend(coro::coroutine_handle<RoutinePromise> h) const {
    h.promise().wait = WaitKind::Routine;
    RoutineState& s = *h.promise().state;
    s.awaited = *this;
    s.scheduler->Suspend(s, WaitKind::Routine, 0);
}

void WaitAwaiter::await_suspend(coro::coroutine_handle<RoutinePromise> h) const {
    h.promise().wait = kind;
    RoutineState& s = *h.promise().state;
    s.scheduler->Suspend(s, kind, seconds);
}

// Stopping everything moves the records from the active list to the free list, so this loop
// deletes those too.
RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    for (RoutineState* s : free_) delete s;
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    RoutineState* s;
    if (!free_.empty()) {
        s = free_.back();
        free_.pop_back();
    } else {
        s = new RoutineState();
    }
    s->scheduler = this;
    s->handle = routine.Release();
    s->handle.promise().state = s;
    s->owner = owner;
    s->serial = nextSerial_++;
    s->alive = true;
    s->running = false;
    s->stopped = false;
    s->awaited = {};
    active_.push_back(s);
    // If the body ends within its first step, the returned handle already tests false.
    RoutineHandle handle(s, s->serial);
    Resume(*s);
    return handle;
}

void RoutineScheduler::Suspend(RoutineState& s, WaitKind kind, double seconds) {
    if (kind == WaitKind::EndOfFrame) endOfFrameWaits_ = true;
    // At time 10, a wait of 0.5 ends in the first routine pass where time is at least 10.5.
    if (kind == WaitKind::Seconds) s.wakeTime = time_.time + seconds;
    if (kind == WaitKind::SecondsRealtime) s.wakeTime = time_.unscaledTime + seconds;
}

void RoutineScheduler::Fail(RoutineState& s) {
    auto& error = s.handle.promise().error;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Write(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Write("Routine failed");
    }
    // The reference points into the coroutine frame, which Finish destroys, so it is cleared
    // first.
    error = nullptr;
    Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (!s.alive) return;
    // Marked dead before the frame is destroyed, so a local's destructor that stops this owner
    // cannot finish it twice.
    s.alive = false;
    ++dead_;
    s.handle.destroy();
    s.handle = {};
    s.awaited = {};
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(ObjectId owner) {
    ++passDepth_;
    for (size_t i = 0; i < active_.size(); ++i) {
        RoutineState& s = *active_[i];
        if (!s.alive || !(s.owner == owner)) continue;
        // A body on the call stack cannot be destroyed; Resume finishes it once it suspends.
        if (s.running)
            s.stopped = true;
        else
            Finish(s);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
    ++passDepth_;
    for (RoutineState* s : active_)
        if (s->alive) {
            s->alive = false;
            ++dead_;
            if (s->handle) s->handle.destroy();
            s->handle = {};
        }
    --passDepth_;
    Compact();
}

bool RoutineScheduler::Ready(const RoutineState& s, uint64_t frame) const {
    if (s.suspendFrame >= frame) return false;  // never in the frame it waited
    switch (WaitOf(s)) {
        case WaitKind::Seconds:
            return time_.time >= s.wakeTime;
        case WaitKind::SecondsRealtime:
            return time_.unscaledTime >= s.wakeTime;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Routine:
            // An awaited routine listed later ends after this check, so the waiter resumes one
            // pass later.
            return !s.awaited.Running();
        default:
            return false;
    }
}

void RoutineScheduler::RunRoutinePass() {
    ++passDepth_;
    const uint64_t frame = time_.frameCount;
    const size_t count = active_.size();  // routines started during the pass wait
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *active_[i];
        if (s.alive && !s.running && Ready(s, frame)) Resume(s);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::RunEndOfFramePass() {
    if (!endOfFrameWaits_) return;  // no routine waits for it: nothing to visit
    // Clearing this after the loop would lose waits made during the pass.
    endOfFrameWaits_ = false;       // set again by any routine that waits for the next one
    ++passDepth_;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *active_[i];
        // A body on the call stack waits for nothing: it is never resumed from within itself.
        if (s.alive && WaitOf(s) == WaitKind::EndOfFrame) Resume(s);
    }
    --passDepth_;
    Compact();
}

// Live records slide down in order: A, dead B, C becomes A, C, and B goes to the free list.
void RoutineScheduler::Compact() {
    if (passDepth_ != 0 || dead_ == 0) return;
    dead_ = 0;
    // In place and stable (std::stable_partition would allocate a buffer).
    size_t kept = 0;
    for (RoutineState* s : active_) {
        if (s->alive)
            active_[kept++] = s;
        else
            free_.push_back(s);
    }
    active_.resize(kept);
}

// Dead records may still be listed during a pass, so the list's size would overcount.
size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(active_.begin(), active_.end(), [](RoutineState* s) { return s->alive; }));
}

size_t RoutineScheduler::CountFor(ObjectId owner) const {
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [&](RoutineState* s) {
        return s->alive && s->owner == owner;
    }));
}

}  // namespace engine
