// The probe against a real HTTP server on 127.0.0.1, through libcurl.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "ServicesFixture.h"
#include "backends/curl/CurlWebRequest.h"
#include "engine/core/Log.h"
#include "services/ConnectionUtils.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kConnected = "******LOG:ConnectionUtils --- Connected! ******";
constexpr const char* kNotConnected = "******LOG:ConnectionUtils --- Not Connected! ******";

// Runs the probe through the real curl backend instead of the fixture's fake web service. Member
// order matters: useCurl holds a pointer to curl, so it is declared after it and destroyed before
// it.
class ConnectionUtilsHttpTest : public services_test::ServicesFixture {
  protected:
    // Steps frames in real time until the probe has logged, or 5 s have passed.
    bool StepUntilLogged() {
        // Waits for the first log line, so the log must be empty on entry. The short sleep gives
        // the transfer real time to finish while each step still advances the game by a sixtieth
        // of a second.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (log.Lines().empty()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
            engine.step(1.0f / 60);
        }
        return true;
    }

    testing_http::LocalHttpServer server;
    testing_http::ClosedPort closedPort;
    backends::CurlWebRequest curl{engine.mainThread(), 300};
    platform::ScopedServices useCurl{{.web = &curl}};
    engine::LogCapture log;
};

TEST_F(ConnectionUtilsHttpTest, ConnectedOnlyWhenThePageAnswers) {
    struct Case {
        std::string name;
        std::string url;
        bool connected;
    };
    const std::vector<Case> cases = {
        {"answering", server.Url("/ok"), true},
        {"answering after a redirect", server.Url("/redirect"), true},
        {"answering with an error", server.Url("/status/503"), false},
        {"refusing", closedPort.Url(), false},
        {"timing out", server.Url("/hang"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The probe takes its address from the settings when it is created, so they are set first.
        UseSettings(services_test::SettingsJson(c.url));
        engine::Ref<ConnectionUtils> probe = NewObject(c.name)->AddComponent<ConnectionUtils>();
        ASSERT_TRUE(StepUntilLogged());
        EXPECT_EQ(probe->IsConnected, c.connected);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.connected ? kConnected : kNotConnected});
        // Only one probe may exist at a time. The old one is destroyed, and a frame lets that take
        // effect, before the next case adds its own.
        engine.scene().Destroy(&probe->gameObject());
        engine.step(1.0f / 60);
    }
    // One request is direct and one follows the redirect. A third would mean that a case had
    // probed twice.
    EXPECT_EQ(server.Requests("/ok"), 2);  // the redirect's second leg included
}

}  // namespace
