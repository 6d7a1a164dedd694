#include <gtest/gtest.h>

#include "backends/houseads/HouseAdSettings.h"

namespace {

using backends::houseads::HouseAdSettings;
using backends::houseads::LoadHouseAdSettings;
using backends::houseads::ParseHouseAdSettings;

TEST(HouseAdSettings, ShippedFileLoads) {
    HouseAdSettings s;
    std::string error;
    ASSERT_TRUE(LoadHouseAdSettings(FF_SOURCE_DIR "/assets/settings/houseads.json", s, error))
        << error;
    EXPECT_GT(s.rewardSeconds, 0);
    EXPECT_FALSE(s.interstitial.title.empty());
}

TEST(HouseAdSettings, ReadsWhatIsGivenAndKeepsDefaultsForTheRest) {
    HouseAdSettings s;
    std::string error;
    ASSERT_TRUE(ParseHouseAdSettings(
        R"({"loadSeconds": 0, "rewardSeconds": 1.5, "banner": {"title": "Hi"}})", "t", s, error))
        << error;
    EXPECT_EQ(s.loadSeconds, 0);
    EXPECT_EQ(s.rewardSeconds, 1.5);
    EXPECT_EQ(s.closeDelaySeconds, HouseAdSettings{}.closeDelaySeconds);
    EXPECT_EQ(s.banner.title, "Hi");
    EXPECT_EQ(s.banner.body, HouseAdSettings{}.banner.body);
}

TEST(HouseAdSettings, BadValuesAreRefusedAndChangeNothing) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    for (Case c : {Case{"[1]", "not a JSON object"}, Case{"{", "not a JSON object"},
                   Case{R"({"loadSeconds": -1})", "loadSeconds"},
                   Case{R"({"closeDelaySeconds": "2"})", "closeDelaySeconds"},
                   Case{R"({"rewardSeconds": 0})", "rewardSeconds"},
                   Case{R"({"fadeInSeconds": null})", "fadeInSeconds"},
                   Case{R"({"loadSeconds": 1, "interstitial": "x"})", "interstitial"},
                   Case{R"({"rewardedVideo": {"body": 3}})", "rewardedVideo.body"}}) {
        HouseAdSettings s;
        std::string error;
        EXPECT_FALSE(ParseHouseAdSettings(c.json, "houseads.json", s, error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find("houseads.json"), std::string::npos) << error;
        EXPECT_EQ(s.loadSeconds, HouseAdSettings{}.loadSeconds) << c.json;
    }
    HouseAdSettings s;
    std::string error;
    EXPECT_FALSE(LoadHouseAdSettings("/nonexistent/houseads.json", s, error));
    EXPECT_NE(error.find("/nonexistent/houseads.json"), std::string::npos);
}

}  // namespace
