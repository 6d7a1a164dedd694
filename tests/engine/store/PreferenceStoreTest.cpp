/*
 * Tests the behaviour that PreferenceStore gives to its back ends: typed reads with defaults,
 * change tracking, refusal of non-finite floats and the timing of retries. No files are involved.
 * MemoryPreferenceStore counts writes, which shows whether a save did any work, and FlakyStore
 * fails on demand to exercise the retry rules. Setters mark a change as unsaved, and Save or
 * SaveIfDue then passes the map to the back end's Write, whose result decides whether the change
 * stays pending.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/PreferenceStore.h"

namespace engine {
namespace {

TEST(PreferenceStore, ReadsGiveTheDefaultForMissingKeysAndOtherTypes) {
    MemoryPreferenceStore store;
    EXPECT_EQ(store.GetInt("Coins"), 0);
    EXPECT_EQ(store.GetInt("Coins", 7), 7);
    EXPECT_EQ(store.GetFloat("bestScore"), 0.0f);
    EXPECT_EQ(store.GetFloat("bestScore", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("name"), "");
    EXPECT_EQ(store.GetString("name", "anon"), "anon");
    // The reads above must not have created the key by handing out its default.
    EXPECT_FALSE(store.HasKey("Coins"));

    store.SetInt("i", 3);
    store.SetFloat("f", 1.5f);
    // Text that looks like a number, so the GetInt and GetFloat reads below would notice any
    // parsing.
    store.SetString("s", "7");
    EXPECT_EQ(store.GetInt("i", -1), 3);
    EXPECT_EQ(store.GetFloat("f", -1), 1.5f);
    EXPECT_EQ(store.GetString("s", "x"), "7");
    // No conversion between types: a typed store answers with the default.
    EXPECT_EQ(store.GetFloat("i", -1), -1.0f);
    EXPECT_EQ(store.GetString("i", "x"), "x");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "x"), "x");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1), -1.0f);
}

TEST(PreferenceStore, AWriteReplacesTheValueAndItsType) {
    MemoryPreferenceStore store;
    store.SetInt("k", 1);
    store.SetString("k", "one");
    // A key holds one value of one type, so the earlier int is gone and not kept beside the
    // string.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "one");
    store.SetFloat("k", 1.0f);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_EQ(store.GetFloat("k"), 1.0f);
}

TEST(PreferenceStore, DeleteKeyAndDeleteAll) {
    MemoryPreferenceStore store;
    store.SetInt("a", 1);
    store.SetString("b", "2");
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
}

TEST(PreferenceStore, SaveWritesOnlyWhenSomethingChanged) {
    MemoryPreferenceStore store;
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.WriteCount(), 0);

    store.SetInt("Coins", 3);
    // Two changes before a save lead to one write, as the count of 1 below shows.
    store.SetInt("Coins", 7);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.WriteCount(), 1);

    struct Step {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*apply)(PreferenceStore&);
        bool writes;
    };
    // The order matters, since every step starts from what the previous ones left. Coins is 7 from
    // above, so setting 7 writes nothing, 8 writes, and 8.0f writes again because the type
    // changes. Negative zero after zero also writes, although the two compare equal. Setting "" on
    // a missing key counts as a change because it creates the key.
    const Step steps[] = {
        {"same int", [](PreferenceStore& s) { s.SetInt("Coins", 7); }, false},
        {"other int", [](PreferenceStore& s) { s.SetInt("Coins", 8); }, true},
        {"same number as float", [](PreferenceStore& s) { s.SetFloat("Coins", 8.0f); }, true},
        {"zero", [](PreferenceStore& s) { s.SetFloat("f", 0.0f); }, true},
        {"negative zero", [](PreferenceStore& s) { s.SetFloat("f", -0.0f); }, true},
        {"same negative zero", [](PreferenceStore& s) { s.SetFloat("f", -0.0f); }, false},
        {"NaN", [](PreferenceStore& s) { s.SetFloat("f", std::nanf("")); }, false},
        {"infinity", [](PreferenceStore& s) { s.SetFloat("f", HUGE_VALF); }, false},
        {"text", [](PreferenceStore& s) { s.SetString("t", ""); }, true},
        {"same text", [](PreferenceStore& s) { s.SetString("t", ""); }, false},
        {"delete missing key", [](PreferenceStore& s) { s.DeleteKey("none"); }, false},
        {"delete key", [](PreferenceStore& s) { s.DeleteKey("t"); }, true},
        {"delete all", [](PreferenceStore& s) { s.DeleteAll(); }, true},
        {"delete all when empty", [](PreferenceStore& s) { s.DeleteAll(); }, false},
    };
    for (const Step& step : steps) {
        int before = store.WriteCount();
        step.apply(store);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.WriteCount() - before, step.writes ? 1 : 0) << step.what;
    }
}

TEST(PreferenceStore, NonFiniteFloatsAreRefusedAndTheValueKept) {
    MemoryPreferenceStore store;
    store.SetFloat("bestScore", 65.0f);
    // Clears the pending change, so that HasUnsavedChanges below reflects the refused values
    // alone.
    ASSERT_TRUE(store.Save());
    LogCapture log;
    for (float bad : {std::nanf(""), HUGE_VALF, -HUGE_VALF}) store.SetFloat("bestScore", bad);
    store.SetFloat("fresh", std::nanf(""));
    EXPECT_EQ(store.GetFloat("bestScore"), 65.0f);
    EXPECT_FALSE(store.HasKey("fresh"));
    EXPECT_FALSE(store.HasUnsavedChanges());
    // One line for each of the three refused values. The message for "fresh" names another key and
    // is not counted here.
    EXPECT_EQ(log.Count("Preference \"bestScore\" not stored: not a finite number"), 3);
}

// A back end that fails while told to, counting every attempt.
class FlakyStore : public PreferenceStore {
  public:
    bool failing = true;
    int attempts = 0;

  protected:
    // Counts the attempt before deciding the result, so failed and successful writes both show in
    // the counter.
    bool Write(const PreferenceMap&) override {
        ++attempts;
        return !failing;
    }
};

TEST(PreferenceStore, AFailedSaveBacksOffUntilTheNextChangeOrADelay) {
    FlakyStore store;
    int told = 0;
    store.SetFailureListener([&told] { ++told; });
    store.SetInt("Coins", 1);
    constexpr double kFrame = 1.0 / 60;
    // Time is simulated: SaveIfDue is given this value, so minutes of frames can pass without
    // waiting.
    double now = 0;
    // Captures now by reference, so each call goes on where the last one stopped and the delays
    // add up over the whole test.
    auto runFrames = [&](double seconds) {
        for (double end = now + seconds; now < end; now += kFrame) store.SaveIfDue(now);
    };

    runFrames(10);
    EXPECT_EQ(store.attempts, 1);  // the first frame, then nothing for ten seconds
    EXPECT_EQ(told, 1);

    // A change is tried at once, but never sooner than the short delay after a failure.
    store.SetInt("Coins", 2);
    // The failure was at time 0, about ten seconds ago, so the short delay is long over and the
    // change is tried on this call.
    EXPECT_FALSE(store.SaveIfDue(now));
    EXPECT_EQ(store.attempts, 2);
    store.SetInt("Coins", 3);
    // Stops two frames short of the short delay, and the three frames after it carry the clock
    // past it. The margin keeps rounding in the summed frame times from deciding the result.
    runFrames(PreferenceStore::kMinRetrySeconds - 2 * kFrame);
    EXPECT_EQ(store.attempts, 2);
    runFrames(3 * kFrame);
    EXPECT_EQ(store.attempts, 3);

    // Without changes, the long delay.
    runFrames(PreferenceStore::kRetrySeconds - 2 * kFrame);
    EXPECT_EQ(store.attempts, 3);
    // Succeeds from here on, so the next due attempt writes the pending change and clears it.
    store.failing = false;
    runFrames(3 * kFrame);
    EXPECT_EQ(store.attempts, 4);
    EXPECT_FALSE(store.HasUnsavedChanges());

    // Told once per run, not once per failure.
    store.failing = true;
    store.SetInt("Coins", 4);
    // One attempt at the first frame. No further change follows, so the long delay holds back the
    // rest of the second.
    runFrames(1);
    EXPECT_EQ(store.attempts, 5);
    EXPECT_EQ(told, 1);
    // A forced save still tries at once (the last chance before a run ends).
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.attempts, 6);
}

}  // namespace
}  // namespace engine
