/*
 * Checks how the service settings are read from a JSON file and what happens when the file or a
 * value in it is no good. Load returns a filled struct in each of these cases: a problem costs one
 * log line, and the values concerned keep their defaults. Get keeps what it has read until SetPath
 * is called, and that path is shared by the whole program. Test files are written to a scratch
 * folder, and the last test loads the file that ships with the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "services/ServiceSettings.h"

namespace {

using services_test::ScratchFolder;

TEST(ServiceSettingsTest, ReadsEveryValueAndKeepsDefaultsForMissingKeys) {
    ScratchFolder folder;
    engine::LogCapture log;
    ServiceSettings full = ServiceSettings::Load(
        folder.Write("full.json", services_test::SettingsJson("https://p.test/", 2.5f)));
    EXPECT_EQ(full.storeId, "com.test.game");
    EXPECT_EQ(full.storeWebPage, "https://store.test/web/game");
    EXPECT_EQ(full.privacyPolicyUrl, "https://policy.test/privacy");
    EXPECT_EQ(full.pageId, "https://app.social.test/page/42");
    EXPECT_EQ(full.pageLink, "https://social.test/game");
    EXPECT_EQ(full.shareBody, "https://store.test/game");
    EXPECT_EQ(full.probeUrl, "https://p.test/");
    EXPECT_EQ(full.probeDelay, 2.5f);

    // A missing key is not an error: it keeps its default, here 60 for the delay, without a log
    // line.
    ServiceSettings partial =
        ServiceSettings::Load(folder.Write("partial.json", R"({"storeId": "a.b"})"));
    EXPECT_EQ(partial.storeId, "a.b");
    EXPECT_EQ(partial.probeUrl, "");
    EXPECT_EQ(partial.probeDelay, 60);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ServiceSettingsTest, AnUnusableFileGivesOneLogLineAndEmptyDefaults) {
    ScratchFolder folder;
    struct Case {
        std::string name;
        std::string text;  // empty: no file at all
        std::string why;
    };
    const std::vector<Case> cases = {
        {"missing", "", ": cannot read the file (No such file or directory); using the defaults"},
        {"not json", "{\"storeId\": ", ":1:13: JSON syntax error: "},
        {"not an object", "[1, 2]", ": not a JSON object; using the defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            c.text.empty() ? folder.Path() + "/absent.json" : folder.Write("bad.json", c.text);
        engine::LogCapture log;
        ServiceSettings settings = ServiceSettings::Load(path);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The parser's own wording, which follows it for broken JSON, is left open, and
        // the ending is checked separately.
        EXPECT_EQ(line.rfind(path + c.why, 0), 0u) << line;
        EXPECT_TRUE(line.ends_with("; using the defaults")) << line;
        EXPECT_EQ(settings.storeId, "");
        EXPECT_EQ(settings.probeUrl, "");
        EXPECT_EQ(settings.probeDelay, 60);
    }
}

// One bad value must not spoil the rest of the file, so each case also carries a good storeId that
// has to survive.
TEST(ServiceSettingsTest, AValueOfTheWrongTypeOrOutOfRangeKeepsOnlyItsDefault) {
    ScratchFolder folder;
    struct Case {
        std::string json;
        std::string line;  // after the file name
    };
    const std::string delayRange =
        "\"probeDelay\" must be a number from 1 to 86400; using the default 60";
    // The limits are 1 and 86400, so 0.5 is refused as too small and 1e9 as too large. A delay of
    // the wrong type gets the same message as one out of range.
    const std::vector<Case> cases = {
        {R"({"probeDelay": 0})", delayRange},
        {R"({"probeDelay": -5})", delayRange},
        {R"({"probeDelay": 0.5})", delayRange},
        {R"({"probeDelay": 1e9})", delayRange},
        {R"({"probeDelay": "soon"})", delayRange},
        {R"({"probeUrl": 7})", "\"probeUrl\" must be text; using the default \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Cuts off the closing brace and adds a second key: {"probeDelay": 0} becomes
        // {"probeDelay": 0, "storeId": "kept"}.
        const std::string path = folder.Write(
            "bad.json", c.json.substr(0, c.json.size() - 1) + R"(, "storeId": "kept"})");
        engine::LogCapture log;
        ServiceSettings settings = ServiceSettings::Load(path);
        // Compares the whole log, so a second complaint about the same file would fail too.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{path + ": " + c.line});
        EXPECT_EQ(settings.storeId, "kept");
        EXPECT_EQ(settings.probeDelay, 60);
        EXPECT_EQ(settings.probeUrl, "");
    }
}

TEST(ServiceSettingsTest, GetReadsTheFileOnceUntilThePathChanges) {
    ScratchFolder folder;
    const std::string path = folder.Write("s.json", R"({"storeId": "first"})");
    ServiceSettings::SetPath(path);
    EXPECT_EQ(ServiceSettings::Get().storeId, "first");
    // Changing the file has no effect by itself, since Get answers from memory.
    folder.Write("s.json", R"({"storeId": "second"})");
    EXPECT_EQ(ServiceSettings::Get().storeId, "first");
    // Setting the path drops the stored values even when it is the same path, so the next Get
    // reads the file again.
    ServiceSettings::SetPath(path);
    EXPECT_EQ(ServiceSettings::Get().storeId, "second");
    // The path outlives this test and the scratch folder does not, so later tests are pointed back
    // at the shipped file.
    ServiceSettings::SetPath(FF_SOURCE_DIR "/assets/settings/services.json");
}

TEST(ServiceSettingsTest, TheShippedFileIsCompleteAndProbesOverHttps) {
    engine::LogCapture log;
    // Loads by an explicit path, so a path set by another test has no influence here.
    ServiceSettings shipped = ServiceSettings::Load(FF_SOURCE_DIR "/assets/settings/services.json");
    // An empty log means that the file was found and parsed and that no value was refused for its
    // type or range.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(shipped.storeId.empty());
    EXPECT_FALSE(shipped.privacyPolicyUrl.empty());
    EXPECT_FALSE(shipped.pageLink.empty());
    EXPECT_FALSE(shipped.shareBody.empty());
    EXPECT_TRUE(shipped.probeUrl.starts_with("https://"));
    EXPECT_EQ(shipped.probeDelay, 60);
}

}  // namespace
