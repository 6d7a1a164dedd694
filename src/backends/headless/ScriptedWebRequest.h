#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/WebRequest.h"

namespace backends {

// A web request that never touches the network. Each Get takes the next queued
// outcome (or the default one when the queue is empty) and waits until the
// test completes it, oldest first. Completing runs done at once, so a test
// completes requests only between frames, on the main thread.
class ScriptedWebRequest : public platform::WebRequest {
  public:
    // Records the url and holds the request until CompleteNext.
    void Get(const std::string& url, Done done) override;

    // Queues the outcome of a later Get: each Get takes the oldest queued outcome.
    void QueueOutcome(platform::WebResponse outcome);
    // Completes the oldest waiting request with its outcome; false when none waits.
    // Its done may start new requests: they wait for a later call.
    bool CompleteNext();
    // Completes the requests waiting now, oldest first; returns how many.
    size_t CompleteAll();
    size_t PendingCount() const { return pending_.size(); }

    // Outcome of a Get when no outcome is queued: success with status 200.
    platform::WebResponse defaultOutcome{200, ""};
    // Every url asked, in order.
    std::vector<std::string> urls;

  private:
    struct Pending {
        platform::WebResponse outcome;
        Done done;
    };

    std::deque<platform::WebResponse> outcomes_;
    std::deque<Pending> pending_;
};

}  // namespace backends
