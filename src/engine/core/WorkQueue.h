#pragma once
// Main-thread work queue: any thread may post an action; the engine runs the
// queued actions on the main thread during a later frame, in posting order.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class WorkQueue {
  public:
    using Action = std::function<void()>;

    // Thread-safe.
    void Post(Action action) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }

    // Main thread only: runs what was posted before this call. Actions posted
    // while running wait for the next call.
    void RunPending() {
        {
            std::lock_guard lock(mutex_);
            running_.swap(pending_);
        }
        for (auto& action : running_) action();
        running_.clear();
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Action> pending_;
    std::vector<Action> running_;
};

}  // namespace engine
