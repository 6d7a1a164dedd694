/*
 * Runs the scene check and the scene capture on files on disk. Checking reads the fixtures in
 * place, while capturing rewrites its file and so works on a copy in a temporary folder. The
 * results are judged by the messages and by the text left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneTestTypes.h"
#include "TempFolder.h"
#include "engine/core/JsonReader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneTools.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(FF_SOURCE_DIR) / "tests/fixtures/scene";

// Uses EXPECT because ASSERT returns without a value and cannot be used in a function that returns
// a string; after a failure the caller still gets the text.
std::string Read(const fs::path& p) {
    engine::TextReading file = engine::ReadTextFile(p.string(), 1 << 24);
    EXPECT_TRUE(file.ok()) << file.error;
    return file.text;
}

struct SceneToolsTest : ::testing::Test {
    engine::test::TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    fs::path dir = folder.Path();
    void SetUp() override { scenetest::RegisterSceneTestTypes(); }
    fs::path CopyFixture(const char* name) {
        fs::copy_file(kFixtures / name, dir / name);
        return dir / name;
    }
};

TEST_F(SceneToolsTest, CheckReportsEveryFault) {
    std::string path = (kFixtures / "three-faults.json").string();
    auto errors = engine::CheckSceneFile(path);
    ASSERT_EQ(errors.size(), 3u) << testing::PrintToString(errors);
    // An error counts only if it starts with the file's path and also contains the text; the order
    // of the errors does not matter.
    auto has = [&](const std::string& text) {
        for (const auto& e : errors)
            if (e.rfind(path + ": ", 0) == 0 && e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Board: Probe.count: expected an integer"));
    EXPECT_TRUE(has("Board/Slot: components[0].type: unknown component type \"Spinner\""));
    EXPECT_TRUE(has("Hud: Probe.other: dangling reference: no object \"Board/Missing\""));

    EXPECT_TRUE(engine::CheckSceneFile((kFixtures / "capture.json").string()).empty());
    auto missing = engine::CheckSceneFile((dir / "none.json").string());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("cannot read"), std::string::npos);
}

TEST_F(SceneToolsTest, CaptureWritesCapturedFieldsAndKeepsTheRest) {
    fs::path path = CopyFixture("capture.json");
    std::string error;
    ASSERT_TRUE(engine::CaptureSceneFile(path.string(), error)) << error;
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));

    std::string text = Read(path);
    auto before = nlohmann::ordered_json::parse(Read(kFixtures / "capture.json"));
    auto after = nlohmann::ordered_json::parse(text);
    // Compared before the edits below, which change the parsed copy.
    EXPECT_EQ(after.dump(2) + "\n", text);  // pretty-printed, 2-space indent

    auto& pin = after["objects"][0]["children"][0]["components"];
    // Comparing with 1.1 needs the short decimal form; a float widened to double would read
    // 1.10000002 and differ.
    EXPECT_EQ(pin[0]["fields"]["where"], nlohmann::ordered_json::parse("[1.1, 2, 0]"));
    auto& fresh = after["objects"][0]["children"][1]["components"][0];
    EXPECT_EQ(fresh["fields"]["where"], nlohmann::ordered_json::parse("[1, 0, -3]"));

    // Everything else is as it was, key order included.
    pin[0]["fields"]["where"] =
        before["objects"][0]["children"][0]["components"][0]["fields"]["where"];
    // This component had no fields object before the capture, so undoing it means removing the
    // whole object, not just one value.
    fresh.erase("fields");
    EXPECT_EQ(after.dump(), before.dump());
}

TEST_F(SceneToolsTest, CaptureRefusesABrokenSceneAndLeavesItAlone) {
    fs::path path = CopyFixture("three-faults.json");
    std::string original = Read(path);
    std::string error;
    EXPECT_FALSE(engine::CaptureSceneFile(path.string(), error));
    EXPECT_NE(error.find("unknown component type \"Spinner\""), std::string::npos) << error;
    EXPECT_EQ(Read(path), original);
}

}  // namespace
