#include <gtest/gtest.h>

#include <filesystem>

#include "FuzzTypes.h"
#include "engine/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/scene/SceneLoader.h"

namespace fs = std::filesystem;

namespace {

// Every input the fuzzer ever tripped on must end in a clean load or a clean
// refusal, and a loaded scene must survive a few frames.
TEST(SceneFuzzRegressions, EachInputLoadsOrIsRefusedCleanly) {
    fuzz::RegisterFuzzTypes();
    fs::path dir = fs::path(FF_SOURCE_DIR) / "tests/fixtures/scene/fuzz-regressions";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        engine::TextReading file = engine::ReadTextFile(entry.path().string(), 1 << 20);
        ASSERT_TRUE(file.ok()) << file.error;
        engine::Engine engine;
        auto result =
            engine::LoadSceneFromString(engine, file.text, entry.path().filename().string());
        EXPECT_EQ(result.ok, result.errors.empty()) << entry.path();
        // Values nested thousands deep are refused where they are, before anything walks them.
        if (entry.path().filename().string().starts_with("deep-")) {
            ASSERT_EQ(result.errors.size(), 1u) << entry.path();
            EXPECT_NE(result.errors[0].find(": arrays and objects nest deeper than 256 levels"),
                      std::string::npos)
                << result.errors[0];
        }
        if (result.ok)
            for (int i = 0; i < 3; ++i) engine.step(1.0f / 60.0f);
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
