/*
 * Checks how the house ad settings are read from JSON, both from literal text and from the shipped
 * settings file. The literal cases go through one helper that returns the settings together with
 * the problems the reader collected, so each test can compare values and messages side by side.
 * Expected defaults mostly come from a freshly built settings object, but the refusal messages
 * spell some out and must change with them.
 */
#include <gtest/gtest.h>

#include "backends/houseads/HouseAdSettings.h"
#include "engine/core/Log.h"

namespace {

using backends::houseads::HouseAdSettings;

// Problems are copied out after the settings are read, because reading is what adds the range and
// type complaints. Passing no vector drops them.
HouseAdSettings Read(const char* json, std::vector<std::string>* problems = nullptr) {
    engine::SettingsReader file = engine::SettingsReader::FromText(json, "houseads.json");
    HouseAdSettings settings = backends::houseads::ReadHouseAdSettings(file);
    if (problems) *problems = file.Problems();
    return settings;
}

TEST(HouseAdSettings, ShippedFileLoads) {
    engine::LogCapture log;
    HouseAdSettings s =
        backends::houseads::LoadHouseAdSettings(FF_SOURCE_DIR "/assets/settings/houseads.json");
    // An empty capture means loading the shipped file logged nothing at all, so a refused value
    // there fails this test.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_GT(s.rewardSeconds, 0);
    EXPECT_FALSE(s.interstitial.title.empty());
}

TEST(HouseAdSettings, ReadsWhatIsGivenAndKeepsDefaultsForTheRest) {
    std::vector<std::string> problems;
    HouseAdSettings s =
        Read(R"({"loadSeconds": 0, "rewardSeconds": 1.5, "banner": {"title": "Hi"}})", &problems);
    EXPECT_TRUE(problems.empty());
    // Zero is a valid load time and must not be mistaken for a missing value.
    EXPECT_EQ(s.loadSeconds, 0);
    EXPECT_EQ(s.rewardSeconds, 1.5);
    EXPECT_EQ(s.closeDelaySeconds, HouseAdSettings{}.closeDelaySeconds);
    EXPECT_EQ(s.banner.title, "Hi");
    EXPECT_EQ(s.banner.body, HouseAdSettings{}.banner.body);
}

TEST(HouseAdSettings, ABadValueIsRefusedByNameAndKeepsOnlyItsDefault) {
    struct Case {
        const char* json;
        const char* problem;
    };
    for (Case c : {Case{"[1]", "houseads.json: not a JSON object; using the defaults"},
                   Case{"{", "houseads.json:1:2: JSON syntax error: "},
                   Case{R"({"loadSeconds": 1, "closeDelaySeconds": -1})",
                        "houseads.json: \"closeDelaySeconds\" must be a number from 0 to 60; "
                        "using the default 2"},
                   Case{R"({"loadSeconds": 1, "closeDelaySeconds": "2"})",
                        "houseads.json: \"closeDelaySeconds\" must be a number from 0 to 60; "
                        "using the default 2"},
                   Case{R"({"loadSeconds": 1, "rewardSeconds": 0})",
                        "houseads.json: \"rewardSeconds\" must be a number from 0.1 to 600; "
                        "using the default 5"},
                   Case{R"({"loadSeconds": 1, "interstitial": "x"})",
                        "houseads.json: \"interstitial\" must be an object; using the default "
                        "values"},
                   Case{R"({"loadSeconds": 1, "rewardedVideo": {"body": 3}})",
                        "houseads.json: \"rewardedVideo.body\" must be text; using the default "
                        "\"Your run goes on when the video ends.\""}}) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        HouseAdSettings s = Read(c.json, &problems);
        // Exactly one problem per case: a refused value must not set off complaints about its
        // neighbours.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_TRUE(problems[0].starts_with(c.problem)) << problems[0];
        // The syntax error case lists only the start of its message, so this is what checks its
        // ending.
        EXPECT_TRUE(problems[0].ends_with("; using the defaults") ||
                    problems[0].find("; using the default ") != std::string::npos)
            << problems[0];
        // False for "[1]" and for the lone "{", where nothing could be read and loadSeconds keeps
        // its default; the other cases all give loadSeconds as 1.
        bool parsed = c.json[0] == '{' && c.json[1] != 0;
        EXPECT_EQ(s.loadSeconds, parsed ? 1 : HouseAdSettings{}.loadSeconds) << "the rest is read";
        EXPECT_EQ(s.closeDelaySeconds, HouseAdSettings{}.closeDelaySeconds);
        EXPECT_EQ(s.rewardSeconds, HouseAdSettings{}.rewardSeconds);
        EXPECT_EQ(s.rewardedVideo.body, HouseAdSettings{}.rewardedVideo.body);
    }
}

}  // namespace
