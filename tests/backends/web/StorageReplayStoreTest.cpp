/*
 * Checks the store that keeps recorded runs in key-value storage. Each run has its own numbered
 * key, the best run has a second copy under ".best", and an index under the bare prefix carries
 * the numbering from one visit to the next. Saving drops the oldest runs to stay within a count
 * and a size budget. The failure tests compare the stored entries before and after, since a failed
 * save must not cost an earlier run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeStorage.h"
#include "backends/web/StorageReplayStore.h"
#include "engine/core/Log.h"

namespace {

using backends::web::StorageReplayStore;

constexpr const char* kPrefix = "fingerfall.replays";
constexpr const char* kIndex = "fingerfall.replays";
constexpr const char* kBest = "fingerfall.replays.best";

std::string RunKey(long n) {
    return std::string(kPrefix) + ".run-" + std::to_string(n);
}

struct StorageReplayStoreTest : ::testing::Test {
    FakeStorage storage;
    engine::LogCapture log;

    // lastError is replaced by every call, so a test has to read it right after the save it
    // concerns.
    bool Save(StorageReplayStore& store, const std::string& text, bool best = false) {
        std::string error;
        bool saved = store.Save(text, best, error);
        lastError = error;
        return saved;
    }
    // Keys come in the map's text order, where "run-10" sorts before "run-2". Comparing the whole
    // list works as long as the numbers have one digit.
    std::vector<std::string> RunKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, value] : storage.entries)
            if (key.starts_with(std::string(kPrefix) + ".run-")) keys.push_back(key);
        return keys;
    }
    std::string lastError;
};

TEST_F(StorageReplayStoreTest, KeepsTheNewestRunsAndTheBestBesideOtherKeys) {
    storage.entries["fingerfall.prefs"] = "the scores";
    StorageReplayStore store(storage, kPrefix);
    for (int i = 1; i <= 25; ++i) ASSERT_TRUE(Save(store, "run " + std::to_string(i), i == 3));

    // Runs 6 to 25 are left of the 25 saved. Run 3 survives only as the best copy.
    EXPECT_EQ(RunKeys().size(), StorageReplayStore::kRunsKept);
    EXPECT_FALSE(storage.entries.count(RunKey(5)));
    EXPECT_EQ(storage.entries[RunKey(6)], "run 6");
    EXPECT_EQ(storage.entries[RunKey(25)], "run 25");
    EXPECT_EQ(storage.entries[kBest], "run 3");  // outlives its run
    EXPECT_EQ(storage.entries["fingerfall.prefs"], "the scores");

    // A new visit goes on counting from the index.
    StorageReplayStore again(storage, kPrefix);
    ASSERT_TRUE(Save(again, "run 26", true));
    EXPECT_EQ(storage.entries[RunKey(26)], "run 26");
    EXPECT_EQ(storage.entries[kBest], "run 26");
    EXPECT_FALSE(storage.entries.count(RunKey(6)));
}

TEST_F(StorageReplayStoreTest, OldestRunsMakeRoomWithinTheBudgetAndTooLongARunIsRefused) {
    StorageReplayStore store(storage, kPrefix, 100);
    ASSERT_TRUE(Save(store, std::string(40, 'a')));
    ASSERT_TRUE(Save(store, std::string(40, 'b')));
    ASSERT_TRUE(Save(store, std::string(40, 'c')));
    // Three runs of 40 make 120, over the budget of 100; dropping run 1 brings it to 80.
    EXPECT_EQ(RunKeys(), (std::vector<std::string>{RunKey(2), RunKey(3)}));

    // The best is counted twice (its run and its copy).
    EXPECT_FALSE(Save(store, std::string(60, 'd'), true));
    // 60 for the run and 60 for its copy make 120, which no dropping of older runs could fit. The
    // refusal comes before any of them is removed.
    EXPECT_NE(lastError.find("too long"), std::string::npos) << lastError;
    EXPECT_FALSE(Save(store, std::string(101, 'e')));
    EXPECT_EQ(RunKeys(), (std::vector<std::string>{RunKey(2), RunKey(3)}));

    ASSERT_TRUE(Save(store, std::string(30, 'f'), true));
    // The new run takes 30 + 30, leaving 40, exactly the size of run 3, so only run 2 goes. Being
    // number 4, it shows that refused runs use up no number.
    EXPECT_EQ(RunKeys(), (std::vector<std::string>{RunKey(3), RunKey(4)}));
}

TEST_F(StorageReplayStoreTest, StorageThatRefusesKeepsWhatWasThere) {
    StorageReplayStore store(storage, kPrefix);
    ASSERT_TRUE(Save(store, "first", true));
    auto before = storage.entries;

    storage.writesThrow = true;
    EXPECT_FALSE(Save(store, "second", true));
    EXPECT_NE(lastError.find("QuotaExceededError"), std::string::npos) << lastError;
    EXPECT_EQ(storage.entries, before);

    storage.writesThrow = false;
    storage.readsThrow = true;
    // With reads failing, the index cannot be consulted, so nothing is written.
    EXPECT_FALSE(Save(store, "third"));
    EXPECT_NE(lastError.find("SecurityError"), std::string::npos) << lastError;
    EXPECT_EQ(storage.entries, before);

    // Only the best's copy refused: the run is kept and the old best stays.
    storage.readsThrow = false;
    storage.refusedKeys = {kBest};
    // False does not mean that nothing was stored: the run went in, and only its best copy failed.
    EXPECT_FALSE(Save(store, "fourth", true));
    EXPECT_EQ(storage.entries[RunKey(2)], "fourth");
    EXPECT_EQ(storage.entries[kBest], "first");
}

TEST_F(StorageReplayStoreTest, ADamagedIndexNeverCostsAKeptRun) {
    for (const char* damaged : {"not json", R"({"next": 0, "runs": [], "best": 0})",
                                R"({"next": 3, "runs": [["x", 1]], "best": 0})"}) {
        SCOPED_TRACE(damaged);
        // Runs 1 and 2 exist although the index is unusable, so the new run must get number 3
        // rather than overwrite one of them.
        storage.entries = {{RunKey(1), "one"}, {RunKey(2), "two"}, {kIndex, damaged}};
        StorageReplayStore store(storage, kPrefix);
        ASSERT_TRUE(Save(store, "three"));
        EXPECT_EQ(storage.entries[RunKey(1)], "one");
        EXPECT_EQ(storage.entries[RunKey(2)], "two");
        EXPECT_EQ(storage.entries[RunKey(3)], "three");
        EXPECT_TRUE(
            log.Contains("Replays: the index of recorded runs was damaged and is started again"));
    }
}

}  // namespace
