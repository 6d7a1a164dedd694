/*
 * Exercises preferences kept as one encoded document under a main key, with the document before it
 * under ".bak". Setters change values in memory and Save writes them out; opening another store on
 * the same storage plays the next visit. Opening is also when repair happens: damaged text moves
 * to a numbered ".corrupt-" key and a good backup takes its place. When storage refuses, the store
 * goes on in memory, and the tests check that no stored document is lost by that.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "FakeStorage.h"
#include "backends/web/StoragePreferenceStore.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceFile.h"

namespace {

using backends::web::StoragePreferenceStore;

constexpr const char* kKey = "fingerfall.prefs";

struct StoragePreferenceStoreTest : ::testing::Test {
    FakeStorage storage;
    double now = 100;
    engine::LogCapture log;

    // The clock lambda reads now at each call, so a test moves the time of an open store by
    // changing the field.
    std::unique_ptr<StoragePreferenceStore> Open() {
        return std::make_unique<StoragePreferenceStore>(storage, kKey, [this] { return now; });
    }
    // Uses the engine's own encoder, so a planted entry is valid and can be compared as exact text
    // after a restore.
    std::string Document(float best) {
        return engine::EncodePreferences({{"bestScore", best}, {"IsVibrationOn", 0}});
    }
};

TEST_F(StoragePreferenceStoreTest, SavedValuesComeBackInTheNextVisit) {
    {
        auto store = Open();
        EXPECT_TRUE(log.Lines().empty());  // a first visit is no problem
        store->SetFloat("bestScore", 41);
        store->SetInt("IsVibrationOn", 0);
        store->SetString("name", "ä \"x\"");
        EXPECT_TRUE(store->Save());
    }
    // The first store is gone by now, so these values can only come from storage.
    auto store = Open();
    EXPECT_EQ(store->GetFloat("bestScore"), 41);
    EXPECT_EQ(store->GetInt("IsVibrationOn", 1), 0);
    EXPECT_EQ(store->GetString("name"), "ä \"x\"");
    EXPECT_FALSE(store->MemoryOnly());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoragePreferenceStoreTest, TheBackupHoldsTheDocumentBeforeTheLastSave) {
    auto store = Open();
    store->SetFloat("bestScore", 10);
    ASSERT_TRUE(store->Save());
    store->SetFloat("bestScore", 20);
    ASSERT_TRUE(store->Save());
    // The second save moved the stored 10 to the backup before 20 became the main document.
    EXPECT_EQ(engine::DecodePreferences(storage.entries[std::string(kKey) + ".bak"])
                  .values.at("bestScore"),
              engine::PreferenceValue(10.0f));
}

TEST_F(StoragePreferenceStoreTest, ARefusedWriteKeepsTheChangeLogsOnceAndRetriesLater) {
    auto store = Open();
    store->SetFloat("bestScore", 10);
    ASSERT_TRUE(store->Save());
    storage.writesThrow = true;
    store->SetFloat("bestScore", 25);
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->MemoryOnly());
    EXPECT_EQ(store->GetFloat("bestScore"), 25);  // the game goes on with it
    // Refused writes are counted too, so an unchanged number proves that Save did not even try.
    int attempts = storage.sets;
    for (int frame = 0; frame < 30; ++frame) EXPECT_FALSE(store->Save());
    EXPECT_EQ(storage.sets, attempts) << "retries wait for the retry interval";
    // Once the interval has passed, Save tries again and is refused again, but the log stays at
    // one line for the whole outage.
    now += StoragePreferenceStore::kRetrySeconds;
    EXPECT_FALSE(store->Save());
    EXPECT_GT(storage.sets, attempts);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("QuotaExceededError"), std::string::npos) << log.Lines()[0];

    storage.writesThrow = false;
    now += StoragePreferenceStore::kRetrySeconds;
    EXPECT_TRUE(store->Save());
    // MemoryOnly describes the present state here: a write that succeeds clears it.
    EXPECT_FALSE(store->MemoryOnly());
    EXPECT_EQ(Open()->GetFloat("bestScore"), 25);
}

TEST_F(StoragePreferenceStoreTest, ARefusedBackupLeavesTheStoredDocumentAlone) {
    auto store = Open();
    store->SetFloat("bestScore", 10);
    ASSERT_TRUE(store->Save());
    std::string before = storage.entries[kKey];
    storage.refusedKeys.insert(std::string(kKey) + ".bak");
    store->SetFloat("bestScore", 30);
    EXPECT_FALSE(store->Save());
    // The backup has to succeed before the main entry is touched. Had 30 been written anyway, the
    // earlier 10 would be left nowhere in storage.
    EXPECT_EQ(storage.entries[kKey], before);
}

TEST_F(StoragePreferenceStoreTest, UnreadableStorageIsNeverWrittenAndLogsOnce) {
    storage.entries[kKey] = Document(77);
    storage.readsThrow = true;
    auto store = Open();
    storage.readsThrow = false;  // even if it comes back, what it holds was never seen
    EXPECT_TRUE(store->MemoryOnly());
    store->SetFloat("bestScore", 5);
    // The clock moves 10 seconds a round. Unlike after a refused write, time passing brings no new
    // attempt here.
    for (int frame = 0; frame < 5; ++frame, now += 10) EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->GetFloat("bestScore"), 5);
    EXPECT_EQ(storage.sets, 0);
    // A save would have replaced a best score of 77, which the store could not read, with 5.
    EXPECT_EQ(engine::DecodePreferences(storage.entries[kKey]).values.at("bestScore"),
              engine::PreferenceValue(77.0f));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("SecurityError"), std::string::npos) << log.Lines()[0];
}

TEST_F(StoragePreferenceStoreTest, ADamagedEntryIsKeptAsideAndTheBackupRestored) {
    // Cutting the text at 40 characters leaves its JSON unclosed, which is the damage named in the
    // log line below.
    std::string damaged = Document(90).substr(0, 40);
    storage.entries[kKey] = damaged;
    storage.entries[std::string(kKey) + ".bak"] = Document(80);
    // An occupied first slot forces the store to look for the next free number instead of
    // overwriting older evidence.
    storage.entries[std::string(kKey) + ".corrupt-1"] = "an earlier one";
    auto store = Open();
    EXPECT_EQ(store->GetFloat("bestScore"), 80);
    EXPECT_EQ(storage.entries[std::string(kKey) + ".corrupt-1"], "an earlier one");
    EXPECT_EQ(storage.entries[std::string(kKey) + ".corrupt-2"], damaged);
    // The main entry is repaired while opening, before any Save.
    EXPECT_EQ(storage.entries[kKey], Document(80));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
              "Preferences entry \"fingerfall.prefs\" is damaged (truncated or not JSON); "
              "restored from its backup \"fingerfall.prefs.bak\", damaged entry kept as "
              "\"fingerfall.prefs.corrupt-2\"");
    // The restored document is a good one: the next save keeps it as the backup.
    store->SetFloat("bestScore", 85);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(storage.entries[std::string(kKey) + ".bak"], Document(80));
}

TEST_F(StoragePreferenceStoreTest, DamageWithoutAGoodBackupStartsEmptyAndKeepsEveryCopy) {
    struct Case {
        const char* name;
        const char* current;  // null: missing
        const char* backup;
        std::set<std::string> keptAside;
    };
    // A letter is added behind the closing brace of this text. That makes the copies of the two
    // entries distinguishable, and it is all that remains when the common part is cut off below.
    const std::string bad = "{\"format\": 1, \"crc32\": \"00000000\", \"entries\": {}}";
    const Case cases[] = {
        {"missing, damaged backup", nullptr, "b", {"b"}},
        {"damaged, no backup", "a", nullptr, {"a"}},
        {"both damaged", "a", "b", {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage.entries.clear();
        // The log is shared by the rounds, and each round expects exactly one line, even with both
        // entries damaged.
        log.Clear();
        if (c.current) storage.entries[kKey] = bad + c.current;
        if (c.backup) storage.entries[std::string(kKey) + ".bak"] = bad + c.backup;
        auto store = Open();
        EXPECT_FALSE(store->HasKey("bestScore"));
        // A set, because the test does not care which damaged copy gets which number.
        std::set<std::string> aside;
        for (int n = 1; n <= 2; ++n) {
            auto it = storage.entries.find(std::string(kKey) + ".corrupt-" + std::to_string(n));
            if (it != storage.entries.end()) aside.insert(it->second.substr(bad.size()));
        }
        EXPECT_EQ(aside, c.keptAside);
        EXPECT_EQ(log.Lines().size(), 1u);
        // The damaged text is not taken for a good one: saving leaves the backup slot alone.
        store->SetFloat("bestScore", 3);
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(Open()->GetFloat("bestScore"), 3);
    }
}

TEST_F(StoragePreferenceStoreTest, AMissingEntryIsRestoredFromItsBackup) {
    storage.entries[std::string(kKey) + ".bak"] = Document(64);
    auto store = Open();
    EXPECT_EQ(store->GetFloat("bestScore"), 64);
    EXPECT_EQ(storage.entries[kKey], Document(64));
    // A missing entry with a backup present is worth a log line, whereas a first visit, with
    // neither, stays silent.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
