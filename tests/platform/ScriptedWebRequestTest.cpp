/*
 * Checks a web request double that is driven by hand: Get records the URL and leaves the request
 * pending, and CompleteNext or CompleteAll later calls the callbacks, oldest first. Outcomes
 * queued beforehand are handed out in order, and a plain 200 follows once they run out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/ScriptedWebRequest.h"

namespace {

struct Completed {
    std::string url;
    platform::WebResponse response;
};

TEST(ScriptedWebRequest, EachGetTakesTheNextOutcomeAndCompletesOldestFirst) {
    backends::ScriptedWebRequest web;
    web.QueueOutcome({0, "Could not resolve host"});
    web.QueueOutcome({500, "HTTP 500"});
    std::vector<Completed> completed;
    auto record = [&completed](std::string url) {
        // The label is copied into each callback, while completed is shared by reference, so its
        // entries show the order in which callbacks ran.
        return [&completed, url](const platform::WebResponse& r) { completed.push_back({url, r}); };
    };

    web.Get("https://a", record("a"));
    web.Get("https://b", record("b"));
    web.Get("https://c", record("c"));  // queue exhausted: the default outcome
    EXPECT_TRUE(completed.empty());     // nothing completes inside Get
    EXPECT_EQ(web.urls, (std::vector<std::string>{"https://a", "https://b", "https://c"}));
    EXPECT_EQ(web.PendingCount(), 3u);

    ASSERT_TRUE(web.CompleteNext());
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].url, "a");
    EXPECT_EQ(completed[0].response.error, "Could not resolve host");

    EXPECT_EQ(web.CompleteAll(), 2u);
    ASSERT_EQ(completed.size(), 3u);
    EXPECT_EQ(completed[1].url, "b");
    EXPECT_EQ(completed[1].response.status, 500);
    EXPECT_EQ(completed[1].response.error, "HTTP 500");
    EXPECT_EQ(completed[2].url, "c");
    EXPECT_EQ(completed[2].response.status, 200);
    EXPECT_EQ(completed[2].response.error, "");

    EXPECT_FALSE(web.CompleteNext());
}

// A prober that asks again from its callback must not be completed in the same call.
TEST(ScriptedWebRequest, RequestStartedFromDoneWaitsForALaterCompletion) {
    backends::ScriptedWebRequest web;
    int probes = 0;
    // A named std::function, because the callback has to refer to itself to ask again.
    std::function<void(const platform::WebResponse&)> probe = [&](const platform::WebResponse&) {
        ++probes;
        web.Get("https://probe", probe);
    };
    web.Get("https://probe", probe);

    // Counts the one request pending at the start; the one its callback adds stays behind.
    EXPECT_EQ(web.CompleteAll(), 1u);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(web.PendingCount(), 1u);
    EXPECT_TRUE(web.CompleteNext());
    EXPECT_EQ(probes, 2);
    // The first request plus one from each of the two callbacks.
    EXPECT_EQ(web.urls.size(), 3u);
}

}  // namespace
