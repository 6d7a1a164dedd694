/*
 * Runs the curl web request backend against a local HTTP server and checks what its callbacks
 * report. Get returns at once; the finished result is posted to a WorkQueue, and the callback runs
 * when the test thread calls RunPending. Tests therefore wait in one of two ways, running the
 * queue as frames do or leaving it alone to see that a result stays there. Record stores the
 * response, the number of calls and the thread in an Outcome, which must outlive the request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "backends/curl/CurlWebRequest.h"
#include "engine/core/WorkQueue.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// calls is a count and not a flag, so that a callback delivered twice is noticed.
struct Outcome {
    int calls = 0;
    platform::WebResponse response;
    std::thread::id thread;
};

// The callback keeps a reference to outcome, so the object must neither move nor die while a
// request can still report to it.
platform::WebRequest::Done Record(Outcome& outcome) {
    return [&outcome](const platform::WebResponse& response) {
        ++outcome.calls;
        outcome.response = response;
        outcome.thread = std::this_thread::get_id();
    };
}

// Waits on this thread, running the queue as a frame would, until ready() or 3 s.
bool RunFramesUntil(engine::WorkQueue& queue, const std::function<bool()>& ready) {
    const auto deadline = Clock::now() + 3s;
    while (!ready()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
        queue.RunPending();
    }
    return true;
}

// Waits, without running the queue, until ready() or 3 s.
bool WaitUntil(const std::function<bool()>& ready) {
    const auto deadline = Clock::now() + 3s;
    while (!ready()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The web object under test is local to each test body, so it is destroyed before the queue and
// the servers it uses.
class CurlWebRequestTest : public ::testing::Test {
  protected:
    testing_http::LocalHttpServer server;
    testing_http::ClosedPort closedPort;
    engine::WorkQueue queue;
};

TEST_F(CurlWebRequestTest, OutcomesOfRequestsRunningSideBySide) {
    struct Case {
        std::string name;
        std::string url;
        long status;
        std::optional<std::string> error;  // nullopt: any non-empty text
    };
    // Status 0 means that no HTTP answer arrived, and an empty error means success. Where a
    // redirect is not followed to its end, the status stays that of the last answer, 302. The
    // order matters: the timeout check below picks the last case by index.
    const std::vector<Case> cases = {
        {"ok", server.Url("/ok"), 200, ""},
        {"no content", server.Url("/status/204"), 204, ""},
        {"not found", server.Url("/status/404"), 404, "HTTP 404"},
        {"server error", server.Url("/status/500"), 500, "HTTP 500"},
        {"redirect followed", server.Url("/redirect"), 200, ""},
        {"redirect loop", server.Url("/loop"), 302, std::nullopt},
        {"redirect to file", server.Url("/to-file"), 302, std::nullopt},
        {"refused", closedPort.Url(), 0, std::nullopt},
        {"file scheme", "file:///etc/hostname", 0, std::nullopt},
        {"never answers", server.Url("/hang"), 0, std::nullopt},
    };
    // The short timeout lets the /hang request fail well inside the 3 s that RunFramesUntil
    // allows.
    backends::CurlWebRequest web(queue, 300);
    // Sized in full before the requests start, because growing the vector later would move the
    // outcomes that the callbacks refer to.
    std::vector<Outcome> outcomes(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) web.Get(cases[i].url, Record(outcomes[i]));

    ASSERT_TRUE(RunFramesUntil(queue, [&] {
        for (const Outcome& outcome : outcomes)
            if (outcome.calls == 0) return false;
        return true;
    }));
    // A little extra time and one more run of the queue, so that a second callback for the same
    // request would show up in calls.
    std::this_thread::sleep_for(20ms);
    queue.RunPending();

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const platform::WebResponse& response = outcomes[i].response;
        EXPECT_EQ(outcomes[i].calls, 1);
        EXPECT_EQ(response.status, cases[i].status);
        if (cases[i].error) {
            EXPECT_EQ(response.error, *cases[i].error);
        } else {
            EXPECT_FALSE(response.error.empty());
        }
    }
    EXPECT_NE(outcomes[9].response.error.find("timed out"), std::string::npos)
        << outcomes[9].response.error;
    // The first request and five redirects, then curl gives up.
    EXPECT_EQ(server.Requests("/loop"), 6);
}

TEST_F(CurlWebRequestTest, DoneRunsOnlyWhenTheMainThreadRunsTheQueue) {
    backends::CurlWebRequest web(queue);
    Outcome outcome;
    web.Get(server.Url("/ok"), Record(outcome));
    EXPECT_EQ(outcome.calls, 0);

    ASSERT_TRUE(WaitUntil([&] { return !queue.Empty(); }));
    EXPECT_EQ(outcome.calls, 0);
    queue.RunPending();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_EQ(outcome.response.status, 200);
    EXPECT_EQ(outcome.response.error, "");
}

TEST_F(CurlWebRequestTest, DestroyingWithRequestsInFlightIsPromptAndSilent) {
    // The 10 s timeout keeps /hang open for the whole test. A destructor that waited for it would
    // break the 1 s limit below.
    auto web = std::make_unique<backends::CurlWebRequest>(queue, 10000);
    Outcome delivered;  // finished, but its result still waits in the queue
    Outcome hanging;
    web->Get(server.Url("/ok"), Record(delivered));
    web->Get(server.Url("/hang"), Record(hanging));
    // Both conditions are needed before the reset: one result must be waiting in the queue, and
    // the other request must have reached the server.
    ASSERT_TRUE(WaitUntil([&] { return !queue.Empty() && server.Requests("/hang") == 1; }));

    const auto start = Clock::now();
    web.reset();
    EXPECT_LT(Clock::now() - start, 1s);

    // The entry queued before the reset may still run here, but it must not call back for an
    // object that is gone.
    queue.RunPending();
    EXPECT_EQ(delivered.calls, 0);
    EXPECT_EQ(hanging.calls, 0);
}

}  // namespace
