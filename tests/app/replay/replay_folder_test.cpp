// The folder of recorded runs: numbering, the last twenty kept, the best kept
// apart, other files left alone, and a folder that cannot be written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/replay/ReplayFolder.h"
#include "engine/core/JsonReader.h"

namespace {

namespace fs = std::filesystem;

// Returns a path where nothing exists yet. The caller decides what it becomes: the first test
// makes a folder of it, the second a plain file.
std::string NewFolder() {
    std::string folder = ::testing::TempDir() + "replays-" + std::to_string(std::random_device{}());
    fs::remove_all(folder);
    return folder;
}

// EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
// function that returns a string.
std::string Read(const std::string& path) {
    engine::TextReading file = engine::ReadTextFile(path, 1 << 26);
    EXPECT_TRUE(file.ok()) << file.error;
    return file.text;
}

TEST(ReplayFolder, KeepsTheLastTwentyRunsAndTheBest) {
    std::string folder = NewFolder();
    fs::create_directories(folder);
    // The second name begins like a run's file but has no number, so it must be neither counted
    // nor removed.
    for (const char* other : {"notes.txt", "run-abc.json"})
        std::ofstream(folder + "/" + other) << "theirs";
    std::string error;
    for (int run = 1; run <= 23; ++run) {
        // Two bests, so run 5 has to replace run 2 in best.json and the ordinary runs after it
        // must leave it alone.
        bool best = run == 2 || run == 5;
        ASSERT_TRUE(SaveRunReplay(folder, "run " + std::to_string(run), best, error)) << error;
    }
    std::vector<std::string> kept = KeptRunReplays(folder);
    // Of 23 runs the first three are dropped, which leaves 4 to 23, listed from oldest to newest.
    ASSERT_EQ(kept.size(), kRunsKept);
    EXPECT_EQ(kept.front(), "run-000004.json");
    EXPECT_EQ(kept.back(), "run-000023.json");
    EXPECT_EQ(Read(folder + "/run-000004.json"), "run 4");
    // The best outlives its run's file.
    EXPECT_EQ(Read(folder + "/best.json"), "run 5");
    for (const char* other : {"notes.txt", "run-abc.json"})
        EXPECT_EQ(Read(folder + "/" + other), "theirs") << other;
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

    // Numbers go on from the highest kept, whatever was removed in between.
    fs::remove(folder + "/run-000023.json");
    fs::remove(folder + "/run-000010.json");
    ASSERT_TRUE(SaveRunReplay(folder, "next", false, error)) << error;
    // With 23 and 10 gone the highest left is 22, so the next is 23 again; the gap at 10 is not
    // filled.
    EXPECT_EQ(Read(folder + "/run-000023.json"), "next");
    fs::remove_all(folder);
}

TEST(ReplayFolder, AFolderThatCannotBeMadeIsAnError) {
    // A plain file takes the place of the parent folder, so no folder can be created beneath it.
    std::string file = NewFolder();
    std::ofstream(file) << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(SaveRunReplay(file + "/replays", "run", false, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(Read(file), "a file where the folder should be");
    fs::remove(file);
}

}  // namespace
