/*
 * Drives the preference manager through a real engine and its in-memory store. An update changes
 * the held value at once and marks the item; the next frame writes marked items to the store, logs
 * a line for each and calls their subscribers. The tests tell these stages apart by reading the
 * value, the store, the write count and the log before and after a step. Failures are covered as
 * well: impossible conversions, mismatched callbacks, throwing subscribers and lookups made too
 * early.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "settings/PlayerPrefManager.h"
#include "settings/PrefItems.h"

namespace {

constexpr float kDt = 1.0f / 60;

// Has to match the logged line character for character, since the tests count and search whole
// lines built here.
std::string FlushLine(const std::string& name, const std::string& value) {
    return "******************" + name + " --- " + value + "******************";
}

int FlushLineCount(const engine::LogCapture& log) {
    int n = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test; its result adds 0 or 1.
    for (const std::string& line : log.Lines()) n += line.rfind("******************", 0) == 0;
    return n;
}

struct PlayerPrefManagerTest : ::testing::Test {
    engine::Engine engine;
    engine::LogCapture log;
    PlayerPrefManager* manager = nullptr;

    void SetUp() override {
        manager = PlayerPrefManager::Instance();
        engine.step(kDt);  // registration runs before the manager's first frame
    }
    engine::PreferenceStore& store() { return engine.prefs(); }
    // The cast is unchecked and holds only while the engine runs on its default in-memory store. A
    // test that installs another store must not call this.
    int saves() { return static_cast<engine::MemoryPreferenceStore&>(engine.prefs()).WriteCount(); }
    // Relies on the coins item being registered first, which the first test below checks. at()
    // throws if nothing has been registered yet.
    CoinsPrefItem& coins() { return static_cast<CoinsPrefItem&>(*manager->Items.at(0)); }
};

TEST_F(PlayerPrefManagerTest, FreshInstallHoldsZeroAndWritesNothingUntilAChangeIsFlushed) {
    ASSERT_EQ(manager->Items.size(), 3u);
    EXPECT_EQ(manager->Items[0]->Type(), PrefType::Coins);
    EXPECT_EQ(manager->Items[1]->Type(), PrefType::Share);
    EXPECT_EQ(manager->Items[2]->Type(), PrefType::Rate);
    // Reading gives 0 for a missing key and must not create the key, as the store checks below
    // confirm.
    for (PrefType type : {PrefType::Coins, PrefType::Share, PrefType::Rate})
        EXPECT_EQ(PlayerPrefManager::GetValue<int>(type), 0);
    for (int i = 0; i < 5; ++i) engine.step(kDt);
    for (const char* key : {"Coins", "Share", "Rate"}) EXPECT_FALSE(store().HasKey(key)) << key;
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(FlushLineCount(log), 0);
}

// Two updates, 3 and then 7, end in one write, one log line and one call per subscriber, all
// carrying 7. The 3 is not seen outside memory.
TEST_F(PlayerPrefManagerTest, ChangesInOneFrameFlushOnceAtTheNextFrame) {
    std::vector<int> first, second;
    PlayerPrefManager::Suscribe<int>(PrefType::Coins, [&](int v) { first.push_back(v); });
    PlayerPrefManager::Suscribe<int>(PrefType::Coins, [&](int v) { second.push_back(v); });

    PlayerPrefManager::UpdateValue(PrefType::Coins, 3);
    PlayerPrefManager::UpdateValue(PrefType::Coins, 7);
    EXPECT_EQ(PlayerPrefManager::GetValue<int>(PrefType::Coins), 7);  // in memory at once
    EXPECT_FALSE(store().HasKey("Coins"));
    EXPECT_TRUE(first.empty());

    engine.step(kDt);
    // The default of -1 tells a missing key from a stored value.
    EXPECT_EQ(store().GetInt("Coins", -1), 7);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(log.Count(FlushLine("Coins", "7")), 1);
    EXPECT_EQ(FlushLineCount(log), 1);
    EXPECT_EQ(first, std::vector<int>{7});
    EXPECT_EQ(second, std::vector<int>{7});

    // The flush cleared the mark, so a frame without an update adds no write, line or call.
    engine.step(kDt);  // idle again
    EXPECT_EQ(FlushLineCount(log), 1);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(saves(), 1);
}

TEST_F(PlayerPrefManagerTest, TheSameValueStillWritesLogsAndNotifies) {
    std::vector<int> seen;
    PlayerPrefManager::Suscribe<int>(PrefType::Share, [&](int v) { seen.push_back(v); });
    // 0 is what the item already holds, so the flush that follows proves that an update is not
    // compared with the old value.
    PlayerPrefManager::UpdateValue(PrefType::Share, 0);
    engine.step(kDt);
    EXPECT_TRUE(store().HasKey("Share"));
    EXPECT_EQ(log.Count(FlushLine("Share", "0")), 1);
    EXPECT_EQ(seen, std::vector<int>{0});
}

TEST_F(PlayerPrefManagerTest, ValuesOfOtherTypesAreConvertedToTheItemsType) {
    struct Case {
        PrefValue value;
        int held;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text may have
    // spaces around the number, and true counts as 1.
    const std::vector<Case> cases = {
        {2.5f, 2},  {3.5f, 4},
        {-2.5, -2}, {std::string(" 12 "), 12},
        {true, 1},  {std::int64_t{9}, 9},
    };
    for (const Case& c : cases) {
        // Visiting unpacks the variant, so UpdateValue is instantiated for the concrete type of
        // each case, such as float, double or string.
        std::visit([](const auto& v) { PlayerPrefManager::UpdateValue(PrefType::Coins, v); },
                   c.value);
        EXPECT_EQ(PlayerPrefManager::GetValue<int>(PrefType::Coins), c.held);
        engine.step(kDt);
        EXPECT_EQ(store().GetInt("Coins", -99), c.held);
        // The log is not cleared between cases; this still proves a new line each time because the
        // six held values all differ.
        EXPECT_TRUE(log.Contains(FlushLine("Coins", std::to_string(c.held))));
    }
}

TEST_F(PlayerPrefManagerTest, ImpossibleConversionsRaiseAndChangeNothing) {
    PlayerPrefManager::UpdateValue(PrefType::Coins, 5);
    // Flushes the 5 first, so that a mark found further down can only come from one of the failing
    // updates.
    engine.step(kDt);
    log.Clear();
    // The type is spelled out because a bare literal would be deduced as a character pointer, not
    // as a string.
    EXPECT_THROW(PlayerPrefManager::UpdateValue<std::string>(PrefType::Coins, "abc"),
                 PrefConversionError);
    EXPECT_THROW(PlayerPrefManager::UpdateValue<std::string>(PrefType::Coins, "2.5"),
                 PrefConversionError);
    // 1e12 is a whole number but lies beyond the range of int.
    EXPECT_THROW(PlayerPrefManager::UpdateValue(PrefType::Coins, 1e12), PrefConversionError);
    EXPECT_EQ(PlayerPrefManager::GetValue<int>(PrefType::Coins), 5);
    EXPECT_FALSE(coins().IsUpdate());
    engine.step(kDt);
    EXPECT_EQ(FlushLineCount(log), 0);  // the manager did not turn dirty
}

TEST_F(PlayerPrefManagerTest, ValuesAreReadAsOtherTypes) {
    PlayerPrefManager::UpdateValue(PrefType::Rate, 3);
    EXPECT_EQ(PlayerPrefManager::GetValue<float>(PrefType::Rate), 3.0f);
    EXPECT_EQ(PlayerPrefManager::GetValue<std::string>(PrefType::Rate), "3");
    EXPECT_TRUE(PlayerPrefManager::GetValue<bool>(PrefType::Rate));
}

TEST_F(PlayerPrefManagerTest, CallbacksOfAnotherValueTypeAreRefused) {
    PrefCallback<float> takesFloat = [](float) {};
    // The item holds an int, so a callback taking a float is refused with an exception, on removal
    // as well as on adding.
    EXPECT_THROW(PlayerPrefManager::Suscribe(PrefType::Coins, takesFloat), PrefConversionError);
    EXPECT_THROW(PlayerPrefManager::Unsubscribe(PrefType::Coins, takesFloat), PrefConversionError);
    EXPECT_TRUE(coins().OnUpdatedEvent.empty());
    // An absent callback passes whatever its type and adds nothing.
    PlayerPrefManager::Suscribe(PrefType::Coins, PrefCallback<float>{});
    PlayerPrefManager::Suscribe(PrefType::Coins, PrefCallback<int>{});
    EXPECT_TRUE(coins().OnUpdatedEvent.empty());
}

// The list is a, b, a. Removing a takes the last one and leaves a, b; taking the first would leave
// b, a, and the order of the calls would show it.
TEST_F(PlayerPrefManagerTest, UnsubscribeRemovesTheMostRecentOccurrenceOnly) {
    std::vector<std::string> calls;
    PrefCallback<int> a = [&](int) { calls.push_back("a"); };
    PrefCallback<int> b = [&](int) { calls.push_back("b"); };
    PrefCallback<int> never = [&](int) { calls.push_back("never"); };
    PlayerPrefManager::Suscribe(PrefType::Coins, a);
    PlayerPrefManager::Suscribe(PrefType::Coins, b);
    PlayerPrefManager::Suscribe(PrefType::Coins, a);
    PlayerPrefManager::Unsubscribe(PrefType::Coins, a);
    // Removing a callback that was not added changes nothing and raises nothing.
    PlayerPrefManager::Unsubscribe(PrefType::Coins, never);
    PlayerPrefManager::UpdateValue(PrefType::Coins, 1);
    engine.step(kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

// Item() is more than a getter: it loads the stored 9 over the unsaved 5 in memory and leaves the
// mark set. The next frame therefore writes 9 back and the 5 is lost.
TEST_F(PlayerPrefManagerTest, ReadingItemRereadsTheStoreAndTheFlushWritesItBack) {
    PlayerPrefManager::UpdateValue(PrefType::Coins, 5);
    store().SetInt("Coins", 9);
    EXPECT_EQ(coins().Item(), 9);
    EXPECT_EQ(coins().CurrentItem, 9);
    EXPECT_TRUE(coins().IsUpdate());
    engine.step(kDt);
    EXPECT_EQ(store().GetInt("Coins"), 9);
    EXPECT_EQ(log.Count(FlushLine("Coins", "9")), 1);
}

// Items flush in their registration order: coins, share, rate. The exception from the coins
// subscriber ends that frame's flush but does not escape engine.step, and the two untouched items
// stay marked for the next frame.
TEST_F(PlayerPrefManagerTest, ASubscriberErrorLeavesTheLaterItemsForTheNextFrame) {
    std::vector<std::string> calls;
    PlayerPrefManager::Suscribe<int>(PrefType::Coins,
                                     [](int) { throw std::runtime_error("subscriber broke"); });
    PlayerPrefManager::Suscribe<int>(PrefType::Coins, [&](int) { calls.push_back("coins"); });
    PlayerPrefManager::Suscribe<int>(PrefType::Share, [&](int) { calls.push_back("share"); });
    PlayerPrefManager::UpdateValue(PrefType::Coins, 1);
    PlayerPrefManager::UpdateValue(PrefType::Share, 2);
    PlayerPrefManager::UpdateValue(PrefType::Rate, 3);

    engine.step(kDt);
    EXPECT_EQ(store().GetInt("Coins"), 1);  // written before the subscribers ran
    EXPECT_FALSE(store().HasKey("Share"));
    EXPECT_FALSE(store().HasKey("Rate"));
    EXPECT_EQ(FlushLineCount(log), 1);
    EXPECT_TRUE(calls.empty());  // the failing callback stopped the later ones

    engine.step(kDt);
    EXPECT_EQ(store().GetInt("Share"), 2);
    EXPECT_EQ(store().GetInt("Rate"), 3);
    // Still one line for coins: it is not flushed again, so its second subscriber misses this
    // value for good.
    EXPECT_EQ(log.Count(FlushLine("Coins", "1")), 1);
    EXPECT_EQ(log.Count(FlushLine("Share", "2")), 1);
    EXPECT_EQ(log.Count(FlushLine("Rate", "3")), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"share"});

    engine.step(kDt);
    EXPECT_EQ(FlushLineCount(log), 3);
}

// Does not use the fixture, whose SetUp already steps the first frame that this test needs to look
// ahead of.
TEST(PlayerPrefManagerStartTest, LookupsFailUntilTheManagersFirstFrame) {
    engine::Engine engine;
    // Stored before the manager exists, so the 4 read below can only come from the store.
    engine.prefs().SetInt("Rate", 4);
    PlayerPrefManager::Instance();
    EXPECT_THROW(PlayerPrefManager::GetValue<int>(PrefType::Coins), std::invalid_argument);
    EXPECT_THROW(PlayerPrefManager::UpdateValue(PrefType::Coins, 1), std::invalid_argument);
    EXPECT_THROW(PlayerPrefManager::Suscribe<int>(PrefType::Coins, [](int) {}),
                 std::invalid_argument);
    engine.step(kDt);
    EXPECT_EQ(PlayerPrefManager::GetValue<int>(PrefType::Rate), 4);  // read at registration
    // 7 matches no registered item, so the lookup fails even after registration.
    EXPECT_THROW(PlayerPrefManager::GetValue<int>(static_cast<PrefType>(7)), std::invalid_argument);
}

}  // namespace
