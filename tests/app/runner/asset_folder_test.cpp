#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/AssetFolder.h"

namespace {

const std::string kAssets = FF_SOURCE_DIR "/assets";

// Sets or clears FINGERFALL_ASSETS for the test's lifetime.
struct AssetsVariable {
    explicit AssetsVariable(const char* value) {
        if (value)
            setenv("FINGERFALL_ASSETS", value, 1);
        else
            unsetenv("FINGERFALL_ASSETS");
    }
    ~AssetsVariable() { unsetenv("FINGERFALL_ASSETS"); }
};

TEST(AssetFolder, TheFlagThenTheEnvironmentAndEachIsChecked) {
    struct Case {
        const char* flag;
        const char* env;
        const char* found;    // nullptr: refused
        const char* because;  // in the error when refused
    };
    const std::string bad = FF_SOURCE_DIR "/tests";
    const Case cases[] = {
        {kAssets.c_str(), nullptr, kAssets.c_str(), ""},
        {kAssets.c_str(), bad.c_str(), kAssets.c_str(), ""},  // the flag wins
        {"", kAssets.c_str(), kAssets.c_str(), ""},
        {bad.c_str(), kAssets.c_str(), nullptr, "--assets"},  // a wrong flag is not skipped
        {"", bad.c_str(), nullptr, "FINGERFALL_ASSETS"},
        {"/no/such/folder", nullptr, nullptr, "no scenes/main.json"},
    };
    for (const Case& c : cases) {
        AssetsVariable env(c.env);
        std::string error;
        auto folder = ResolveAssetFolder(c.flag, error);
        SCOPED_TRACE(std::string(c.flag) + " / " + (c.env ? c.env : "(unset)"));
        if (c.found) {
            ASSERT_TRUE(folder) << error;
            EXPECT_EQ(*folder, c.found);
        } else {
            EXPECT_FALSE(folder);
            EXPECT_NE(error.find(c.because), std::string::npos) << error;
        }
    }
}

TEST(AssetFolder, ATestBinaryFarFromTheSourceSaysHowToPointAtTheAssets) {
    AssetsVariable env(nullptr);
    std::string error;
    // The test executable sits deeper in the build tree than the game's, beyond the
    // parent folders searched.
    EXPECT_FALSE(ResolveAssetFolder("", error));
    EXPECT_NE(error.find("--assets DIR"), std::string::npos) << error;
}

}  // namespace
