/*
 * Holds web requests in a queue until a test completes them. A request's outcome is fixed in Get,
 * so one queued afterwards goes to a later Get.
 */
#include "backends/headless/ScriptedWebRequest.h"

#include <utility>

namespace backends {

void ScriptedWebRequest::Get(const std::string& url, Done done) {
    urls.push_back(url);
    platform::WebResponse outcome = defaultOutcome;
    if (!outcomes_.empty()) {
        outcome = std::move(outcomes_.front());
        outcomes_.pop_front();
    }
    pending_.push_back({std::move(outcome), std::move(done)});
}

void ScriptedWebRequest::QueueOutcome(platform::WebResponse outcome) {
    outcomes_.push_back(std::move(outcome));
}

bool ScriptedWebRequest::CompleteNext() {
    if (pending_.empty()) return false;
    // Off the list before done runs: done may call Get again.
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    if (next.done) next.done(next.outcome);
    return true;
}

size_t ScriptedWebRequest::CompleteAll() {
    // Counted before the loop, so requests started by a handler stay waiting: with 2 pending and 1
    // started meanwhile, 2 complete.
    size_t count = pending_.size();
    for (size_t i = 0; i < count; ++i) CompleteNext();
    return count;
}

}  // namespace backends
