/*
 * Checks the connection probe against a fake web service that records each address and holds its
 * answer until the test releases it. Adding the component sends the first request at once; a
 * released answer is handled in the next frame, where it sets the flag and writes one log line,
 * and after Delay seconds the next request goes out. Steps advances an eighth of a second per
 * frame, so the tests can count frames to place themselves before or after a request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "services/ConnectionUtils.h"

namespace {

using services_test::ServicesFixture;

constexpr const char* kConnected = "******LOG:ConnectionUtils --- Connected! ******";
constexpr const char* kNotConnected = "******LOG:ConnectionUtils --- Not Connected! ******";

class ConnectionUtilsTest : public ServicesFixture {
  protected:
    // The request is already out when this returns, so an outcome meant for it must be queued
    // beforehand.
    ConnectionUtils* AddProbe(const std::string& name = "Probe") {
        return NewObject(name)->AddComponent<ConnectionUtils>();
    }

    engine::LogCapture log;
};

TEST_F(ConnectionUtilsTest, OutcomeOfAProbeSetsTheFlagAndTheLog) {
    struct Case {
        std::string name;
        platform::WebResponse response;
        bool connected;
    };
    // An answer with a status of 301 still counts as connected, while a 503 does not, although a
    // server was reached. Status 0 stands for no HTTP answer at all.
    const std::vector<Case> cases = {
        {"page answered", {200, ""}, true},
        {"redirect followed", {301, ""}, true},
        {"server error", {503, "HTTP 503"}, false},
        {"no network", {0, "Could not resolve host: probe.test"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        web.urls.clear();
        web.QueueOutcome(c.response);
        engine::Ref<ConnectionUtils> probe = AddProbe(c.name);
        EXPECT_EQ(web.urls, std::vector<std::string>{"https://probe.test/"});
        Steps(3);
        EXPECT_FALSE(probe->IsConnected);  // nothing finished yet
        EXPECT_TRUE(log.Lines().empty());
        // Releasing the answer is not enough; the flag and the log change in the frame that
        // follows.
        web.CompleteAll();
        Steps(1);
        EXPECT_EQ(probe->IsConnected, c.connected);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.connected ? kConnected : kNotConnected});
        engine.scene().Destroy(&probe->gameObject());
        Steps(1);
        // Answers whatever may still be pending, so that nothing is carried into the next case.
        web.CompleteAll();
    }
}

TEST_F(ConnectionUtilsTest, TheFlagKeepsItsValueWhileTheNextProbeRuns) {
    ConnectionUtils* probe = AddProbe();
    // Setting this after the first request is early enough, because the delay matters only once an
    // answer has come.
    probe->Delay = 1;
    web.CompleteNext();
    Steps(1);
    ASSERT_TRUE(probe->IsConnected);
    // Queued before the second request goes out, which happens during the nine frames, or 1.125 s,
    // below.
    web.QueueOutcome({0, "Connection refused"});
    Steps(9);  // the second probe is out
    ASSERT_EQ(web.PendingCount(), 1u);
    EXPECT_TRUE(probe->IsConnected);
    web.CompleteNext();
    Steps(1);
    EXPECT_FALSE(probe->IsConnected);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{kConnected, kNotConnected}));
}

TEST_F(ConnectionUtilsTest, ProbesAreDelaySecondsApart) {
    ConnectionUtils* probe = AddProbe();
    EXPECT_EQ(probe->Delay, 60);  // from the settings file
    probe->Delay = 2;
    Steps(5);  // a slow answer: the wait starts when it arrives
    web.CompleteNext();
    // The first of these frames takes the answer and the other 14 make 1.75 s. Counted from the
    // request it would be 2.5 s, so a wait that began there would already have sent the second
    // one.
    Steps(15);  // 1.75 s into the wait
    EXPECT_EQ(web.urls.size(), 1u);
    Steps(2);
    EXPECT_EQ(web.urls.size(), 2u);
    EXPECT_EQ(web.PendingCount(), 1u);
}

TEST_F(ConnectionUtilsTest, WithDelayZeroEachAnswerStartsTheNextProbe) {
    ConnectionUtils* probe = AddProbe();
    probe->Delay = 0;  // scene data may ask for it; the settings file may not
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(web.PendingCount(), 1u);
        web.CompleteNext();
        // One frame to take the answer and one to send the next request. Five rounds and the first
        // request make the six addresses below.
        Steps(2);
    }
    EXPECT_EQ(web.urls.size(), 6u);
    EXPECT_EQ(log.Count(kConnected), 5);
}

// A second probe must remove itself without sending anything or replacing the first. Had it sent a
// request, that one would have succeeded and left a Connected line in the log.
TEST_F(ConnectionUtilsTest, ADuplicateNeverTouchesTheInstance) {
    web.QueueOutcome({0, "Connection refused"});  // the instance's probe; any later one succeeds
    ConnectionUtils* instance = AddProbe("First");
    // Held in a Ref because the object is gone a frame later; the Ref then tests false, where a
    // plain pointer would dangle.
    engine::Ref<ConnectionUtils> duplicate = AddProbe("Second");
    EXPECT_EQ(web.urls.size(), 1u);
    Steps(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(ConnectionUtils::Instance(), instance);
    web.CompleteAll();
    Steps(1);
    EXPECT_FALSE(instance->IsConnected);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{kNotConnected});
}

TEST_F(ConnectionUtilsTest, AnAnswerAfterTheProbeIsDestroyedTouchesNothing) {
    ConnectionUtils* probe = AddProbe();
    engine.scene().Destroy(&probe->gameObject());
    Steps(1);
    // The count of 1 proves that the answer was still pending and was delivered after the probe
    // had gone.
    EXPECT_EQ(web.CompleteAll(), 1u);
    Steps(1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConnectionUtilsTest, DeactivationEndsProbingForGood) {
    ConnectionUtils* probe = AddProbe();
    // Without a delay, a probe that was still alive would send again within the frames below, so a
    // single address proves that it stopped.
    probe->Delay = 0;
    probe->gameObject().SetActive(false);
    web.CompleteAll();
    Steps(2);
    probe->gameObject().SetActive(true);
    Steps(10);
    EXPECT_EQ(web.urls.size(), 1u);
    EXPECT_FALSE(probe->IsConnected);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConnectionUtilsTest, WithoutAWebServiceEveryProbeFails) {
    // Replaces the fixture's fake with no services at all for the length of this test.
    platform::ScopedServices none({});
    UseSettings(services_test::SettingsJson("https://probe.test/", 1));
    ConnectionUtils* probe = AddProbe();
    // Nine frames are 1.125 s, so with a delay of 1 s there is time for the first failure and one
    // more.
    Steps(9);
    EXPECT_FALSE(probe->IsConnected);
    EXPECT_EQ(log.Count(kNotConnected), 2);
}

class ConnectionUtilsInEditorTest : public ServicesFixture {
  protected:
    // The argument makes the base fixture run as in the editor, where the component exists but
    // sends nothing.
    ConnectionUtilsInEditorTest() : ServicesFixture(true) {}
};

TEST_F(ConnectionUtilsInEditorTest, NoProbeRuns) {
    engine::LogCapture log;
    ConnectionUtils* probe = ConnectionUtils::Instance();  // created on first use
    Steps(20);
    EXPECT_TRUE(web.urls.empty());
    EXPECT_FALSE(probe->IsConnected);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
