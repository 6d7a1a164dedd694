#pragma once
// Owns every running routine: resumes them in start order at the frame's
// routine pass (or its end-of-frame pass), and stops them for their owners.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"

namespace engine {

struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle handle;
    ObjectId owner;
    uint64_t serial = 0;  // changes when the state is recycled
    bool alive = false;
    bool running = false;  // its body is on the call stack right now
    bool stopped = false;  // stop asked while running: end at the next suspension
    double wakeTime = 0;
    uint64_t suspendFrame = 0;
    RoutineHandle awaited;
};

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Registers the routine for owner and runs its first step at once.
    RoutineHandle Start(ObjectId owner, Routine routine);
    void StopAll(ObjectId owner);
    void StopEverything();

    // The frame's routine pass: time and frame waits that are over.
    void RunRoutinePass();
    // The end-of-frame pass.
    void RunEndOfFramePass();

    size_t Count() const;
    size_t CountFor(ObjectId owner) const;

    // Called by the awaiters whose wait needs more than its kind (a wake time,
    // the end-of-frame pass, the awaited routine).
    void Suspend(RoutineState& s, WaitKind kind, double seconds);

  private:
    // Runs the body up to its next wait. Inline: the routine pass resumes every
    // waiting routine each frame.
    void Resume(RoutineState& s) {
        s.running = true;
        s.handle.resume();
        s.running = false;
        RoutinePromise& promise = s.handle.promise();
        if (promise.error) [[unlikely]] {
            Fail(s);
        } else if (s.handle.done() || s.stopped) {
            Finish(s);
        } else {
            // Suspended: the body has just told its promise what it waits for. Read
            // there when needed, not copied here: reading it at once waits on the
            // body's last store and holds up the routines resumed after this one.
            s.suspendFrame = time_.frameCount;
        }
    }
    // What a live routine waits for (nothing while its body runs).
    static WaitKind WaitOf(const RoutineState& s) {
        return s.running ? WaitKind::None : s.handle.promise().wait;
    }
    void Fail(RoutineState& s);
    void Finish(RoutineState& s);
    void Compact();
    bool Ready(const RoutineState& s, uint64_t frame) const;

    const Time& time_;
    std::vector<RoutineState*> active_;  // start order
    std::vector<RoutineState*> free_;
    uint64_t nextSerial_ = 1;
    int passDepth_ = 0;
    size_t dead_ = 0;               // finished routines still in active_
    bool endOfFrameWaits_ = false;  // some routine may wait for the end of the frame
};

}  // namespace engine
