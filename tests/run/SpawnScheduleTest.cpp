/*
 * Checks when and where GameController brings in obstacle groups. The first spawn step places
 * three groups at once, the second draws a random group with a long first delay, and later draws
 * take a delay from the level's table according to the last born group and the picked one. While a
 * spawn is pending m_wait is set, and it must be cleared however the wait ends or no further draw
 * happens. The tests follow the draws through the log and the group activity.
 */
#include <gtest/gtest.h>

#include <regex>

#include "GameFixture.h"

namespace {

// Seconds from now until the group in slot becomes active (at most 30 s).
double SecondsUntilActive(GameFixture& g, int slot) {
    // Returns 0 if the group is already active and -1 after 1800 frames without it, which fails
    // the callers' lower bounds.
    double start = g.engine.time().time;
    for (int i = 0; i < 30 * 60 && !g.groups[slot]->activeSelf(); ++i) g.Step();
    return g.groups[slot]->activeSelf() ? g.engine.time().time - start : -1;
}

// The slot of the last "SpawnEnemy spawn..." line of the given kind, or -1.
int LoggedSlot(const GameFixture& g, const std::string& prefix) {
    // Later matches overwrite earlier ones. Requiring a digit right after the prefix keeps
    // "SpawnEnemy spawn " from matching the "SpawnEnemy spawn random " lines, and the cast is
    // needed because isdigit is undefined for negative char values.
    int slot = -1;
    for (const std::string& line : g.log.Lines())
        if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() &&
            std::isdigit(static_cast<unsigned char>(line[prefix.size()])))
            slot = std::stoi(line.substr(prefix.size()));
    return slot;
}

// A controller in PLAY with no finger held: spawns happen only when a test asks.
void PlayWithoutFinger(GameFixture& g) {
    // Clearing gameJustStarted skips the placing of the first three groups, and zero speed keeps
    // active groups from scrolling to their bounds and being recycled.
    g.SetState(GAMESTATE::PLAY);
    g.controller->gameJustStarted = false;
    g.controller->SpeedRunDown = 0;
}

}  // namespace

TEST(SpawnSchedule, LevelTables) {
    struct Level {
        void (GameController::*apply)();
        std::array<float, 11> delays;
        float speed;
        float animationSpeed;
    };
    // Every delay drops by 2 s from level 1 to 2 and again from 2 to 3, then by 0.5 s to level 4:
    // entry 0 goes 9, 7, 5, 4.5. The shortest is 1.5 s.
    const Level levels[] = {
        {&GameController::SetTimeRespawnLvl1,
         {9, 8.8f, 7, 6.5f, 9.2f, 8.8f, 7, 6, 8.7f, 8, 6.2f},
         2,
         0.5f},
        {&GameController::SetTimeRespawnLvl2,
         {7, 6.8f, 5, 4.5f, 7.2f, 6.8f, 5, 4, 6.7f, 6, 4.2f},
         2.5f,
         0.7f},
        {&GameController::SetTimeRespawnLvl3,
         {5, 4.8f, 3, 2.5f, 5.2f, 4.8f, 3, 2, 4.7f, 4, 2.2f},
         3,
         0.9f},
        {&GameController::SetTimeRespawnLvl4,
         {4.5f, 4.3f, 2.5f, 2, 4.7f, 4.3f, 2.5f, 1.5f, 4.2f, 3.5f, 1.7f},
         3.5f,
         1.2f},
    };
    GameFixture g;
    // Two animated groups: the list runs from the highest slot down.
    engine::Animation* low = g.groups[0]->AddComponent<engine::Animation>();
    engine::Animation* high = g.groups[19]->AddComponent<engine::Animation>();
    for (engine::Animation* a : {low, high})
        a->clips.push_back({"spin", 1, engine::WrapMode::Loop, {}});
    for (engine::GameObject* group : {g.groups[0], g.groups[19]}) group->SetActive(true);
    // The animations were added after start-up, so the list has to be collected again before a
    // level can set their speeds.
    g.controller->SetEnemiesArray();
    ASSERT_EQ(g.controller->m_enemiesAnim.size(), 2u);
    EXPECT_EQ(g.controller->m_enemiesAnim[0], high);

    for (const Level& level : levels) {
        (g.controller->*level.apply)();
        EXPECT_EQ(g.controller->m_timeRespawn,
                  std::vector<float>(level.delays.begin(), level.delays.end()));
        EXPECT_EQ(g.controller->SpeedRunDown, level.speed);
        for (engine::Animation* a : {low, high}) {
            ASSERT_FALSE(a->States().empty());
            EXPECT_EQ(a->States()[0].speed, level.animationSpeed);
        }
    }
}

// Slot s holds Group(s % 10 + 1), so slots 5 and 15 are both Group6. The pair of last born and
// picked tags selects one entry of m_timeRespawn, and which of the two copies is involved makes no
// difference.
TEST(SpawnSchedule, DelayByLastBornAndPickedGroup) {
    struct Case {
        int lastBornSlot;
        int pickedSlot;
        void (GameController::*level)();
        float delay;
    };
    const Case cases[] = {
        {5, 1, &GameController::SetTimeRespawnLvl1, 9},      // Group6 then Group2: entry 0
        {5, 1, &GameController::SetTimeRespawnLvl4, 4.5f},   // the same at level 4
        {15, 11, &GameController::SetTimeRespawnLvl1, 9},    // the second groups of both tags
        {9, 0, &GameController::SetTimeRespawnLvl1, 8.8f},   // Group10 then Group1: entry 1
        {9, 8, &GameController::SetTimeRespawnLvl1, 8.7f},   // Group10 then Group9: entry 8
        {9, 13, &GameController::SetTimeRespawnLvl1, 9.2f},  // Group10 then Group4: entry 4
        {0, 19, &GameController::SetTimeRespawnLvl1, 6.2f},  // Group1 then Group10: entry 10
        {2, 4, &GameController::SetTimeRespawnLvl2, 6.8f},   // Group3 then Group5: entry 5
        {3, 10, &GameController::SetTimeRespawnLvl3, 3},     // Group4 then Group1: entry 2
        {7, 17, &GameController::SetTimeRespawnLvl1, 8.8f},  // Group8 then Group8: entry 5
        {18, 12, &GameController::SetTimeRespawnLvl1, 9},    // Group9 then Group3: entry 0
    };
    for (const Case& c : cases) {
        GameFixture g;
        PlayWithoutFinger(g);
        (g.controller->*c.level)();
        g.controller->m_lastBornEnemy = g.groups[c.lastBornSlot];
        // SetTimeToSpawn is called directly, so the flag is raised by hand to let the end of the
        // wait be seen clearing it.
        g.controller->m_wait = true;
        g.controller->SetTimeToSpawn(c.pickedSlot);
        double seconds = SecondsUntilActive(g, c.pickedSlot);
        // The spawn may come up to one frame after the delay, never before it: 9 s allows 9 to
        // about 9.017. The 1e-4 absorbs rounding.
        EXPECT_GE(seconds, c.delay - 1e-4) << c.lastBornSlot << " -> " << c.pickedSlot;
        EXPECT_LT(seconds, c.delay + GameFixture::kDt + 1e-4)
            << c.lastBornSlot << " -> " << c.pickedSlot;
        EXPECT_EQ(g.controller->m_lastBornEnemy, g.groups[c.pickedSlot]);
        EXPECT_FALSE(g.controller->m_wait);
        EXPECT_TRUE(g.log.Contains("Last born enemy " + g.groups[c.pickedSlot]->name));
    }
}

TEST(SpawnSchedule, TheDelayIsReadWhenTheWaitStarts) {
    GameFixture g;
    PlayWithoutFinger(g);
    g.controller->m_lastBornEnemy = g.groups[5];
    g.controller->SetTimeToSpawn(1);  // level 1: 9 s
    g.StepSeconds(1);
    g.controller->SetTimeRespawnLvl4();  // would be 4.5 s
    // SecondsUntilActive counts from its own call, so the second already waited is added back.
    double seconds = 1 + SecondsUntilActive(g, 1);
    EXPECT_NEAR(seconds, 9, 2 * GameFixture::kDt);
}

TEST(SpawnSchedule, FirstStepPlacesTheFirstThreeGroups) {
    GameFixture g;
    g.Press();
    EXPECT_TRUE(g.log.Contains("SpawnEnemy Start"));
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(g.groups[slot]->activeSelf()) << slot;
    for (int slot = 3; slot < 20; ++slot) EXPECT_FALSE(g.groups[slot]->activeSelf()) << slot;
    // Placed inside the press, then scrolled once in the same frame.
    const float scrolled = 2 * GameFixture::kDt;
    struct Placement {
        float x, y;
    };
    // The groups start 10 units apart from 8.5 upwards and keep the x of their slots. The single
    // scroll lowers each by about 0.033.
    const Placement expected[] = {{0, 8.5f}, {0.25f, 18.5f}, {0.5f, 28.5f}};
    for (int slot = 0; slot < 3; ++slot) {
        engine::Vec3 p = g.groups[slot]->transform().position();
        EXPECT_FLOAT_EQ(p.x, expected[slot].x) << slot;
        EXPECT_NEAR(p.y, expected[slot].y - scrolled, 1e-4) << slot;
    }
    EXPECT_EQ(g.controller->m_lastBornEnemy, g.groups[2]);
    EXPECT_FALSE(g.controller->gameJustStarted);
    EXPECT_EQ(LoggedSlot(g, "SpawnEnemy spawn random "), -1) << "no draw in the first step";
}

TEST(SpawnSchedule, SecondStepSchedulesTheFirstRandomGroupAfter18Or17_6Seconds) {
    for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        GameFixture g({.seed = seed});
        g.Press();
        g.Step();
        int slot = LoggedSlot(g, "SpawnEnemy spawn random ");
        // A fatal check, since -1 would index outside the groups. Slots 0 to 2 are already active,
        // so the first draw can only give 3 to 19.
        ASSERT_GE(slot, 3) << "seed " << seed;
        ASSERT_LE(slot, 19);
        EXPECT_TRUE(g.controller->m_wait);
        EXPECT_FALSE(g.controller->m_firstRandomEnemy);
        // Slots 8 and 18 are Group9, 9 and 19 are Group10, and 12 is the second Group3. The first
        // Group3, slot 2, can't be drawn here.
        bool shorter = slot == 8 || slot == 9 || slot == 12 || slot == 18 || slot == 19;
        double expected = shorter ? 17.6 : 18;
        double seconds = SecondsUntilActive(g, slot);
        // The wait began inside the step just taken, before the clock was read, so the window lies
        // one frame earlier than in the delay test: about 17.983 to 18.
        EXPECT_GE(seconds, expected - GameFixture::kDt - 1e-4) << "slot " << slot;
        EXPECT_LT(seconds, expected + 1e-4) << "slot " << slot;
        // The next draw follows the completed spawn with the level's delays.
        g.Step();
        EXPECT_GE(LoggedSlot(g, "SpawnEnemy spawn "), 0);
    }
}

TEST(SpawnSchedule, TheDrawNeverReturnsAnActiveGroup) {
    GameFixture g;
    PlayWithoutFinger(g);
    // Only slot 19 is left inactive, so each of the five draws must return it whatever the random
    // numbers are.
    for (int slot = 0; slot < 19; ++slot) g.groups[slot]->SetActive(true);
    for (int i = 0; i < 5; ++i) {
        g.log.Clear();
        g.controller->m_wait = false;
        g.controller->SpawnEnemy();
        EXPECT_TRUE(g.log.Contains("SpawnEnemy spawn 19"));
        // Drops the pending spawn, so waits from earlier rounds don't pile up. No frame runs in
        // between, and slot 19 stays free.
        g.controller->StopAllRoutines();
    }
}

TEST(SpawnSchedule, WithEveryGroupActiveTheStepSkipsTheDraw) {
    GameFixture g;
    PlayWithoutFinger(g);
    for (engine::GameObject* group : g.groups) group->SetActive(true);
    g.controller->SpawnEnemy();
    // No wait may be recorded when nothing was drawn. That is what lets the next call pick slot 6
    // as soon as it is free.
    EXPECT_FALSE(g.controller->m_wait);
    EXPECT_EQ(LoggedSlot(g, "SpawnEnemy spawn "), -1);
    g.groups[6]->SetActive(false);
    g.controller->SpawnEnemy();
    EXPECT_TRUE(g.log.Contains("SpawnEnemy spawn 6"));
}

TEST(SpawnSchedule, OutOfRangeIndexStartsNothing) {
    GameFixture g;
    PlayWithoutFinger(g);
    // The nearest values outside the valid slots 0 to 19. A routine started for either would show
    // up in the count for the controller's id.
    for (int index : {-1, 20}) {
        g.controller->SetTimeToSpawn(index);
        g.controller->SetFirstTimeToSpawn(index);
    }
    EXPECT_EQ(g.engine.routines().CountFor(g.controller->Id()), 0u);
}

TEST(SpawnSchedule, ADeathCancelsTheScheduledSpawnAndTheNextRunStartsAfresh) {
    GameFixture g;
    g.Press();
    g.Step();
    int slot = LoggedSlot(g, "SpawnEnemy spawn random ");
    ASSERT_GE(slot, 3);
    g.Release();
    g.ui->StartGame(false);
    // Longer than the 18 s first delay, so a spawn left over from the ended run would have
    // appeared by now.
    g.StepSeconds(20);
    EXPECT_FALSE(g.groups[slot]->activeSelf());
    g.log.Clear();
    g.Press();
    EXPECT_TRUE(g.log.Contains("SpawnEnemy Start"));
}

TEST(SpawnSchedule, AWaitEndingOutsidePlayLeavesThePickToTheNextStep) {
    GameFixture g;
    PlayWithoutFinger(g);
    g.controller->m_wait = true;
    g.controller->SetTimeToSpawn(7);
    g.SetState(GAMESTATE::SaveMe);
    // The longest level 1 delay is 9.2 s, so the wait surely ends while the state is still SaveMe.
    g.StepSeconds(10);
    EXPECT_FALSE(g.groups[7]->activeSelf());
    EXPECT_FALSE(g.controller->m_wait) << "a stuck flag would stop spawning for good";
    g.controller->ChangeState(GAMESTATE::PLAY);
    g.log.Clear();
    g.controller->SpawnEnemy();
    EXPECT_GE(LoggedSlot(g, "SpawnEnemy spawn "), 0);
}

TEST(SpawnSchedule, AGroupDestroyedDuringTheRunIsSkippedWithALogLine) {
    GameFixture g;
    g.engine.scene().Destroy(g.groups[1]);  // one of the first three placed
    g.Step();
    g.Press();
    g.Step();
    EXPECT_TRUE(g.log.Contains("Spawn skipped: the obstacle group of slot 1 is gone"));
    EXPECT_TRUE(g.groups[0]->activeSelf());
    EXPECT_TRUE(g.groups[2]->activeSelf());
    // Slots 0 and 2 stay 20 units apart, at 8.5 and 28.5 before scrolling, because the heights
    // follow the slot and not the number of groups placed.
    EXPECT_NEAR(g.groups[2]->transform().position().y - g.groups[0]->transform().position().y, 20,
                1e-4)
        << "placed as if the gap were filled";

    // A group whose delayed spawn is pending, destroyed before its wait ends.
    g.controller->m_wait = true;
    g.controller->SetTimeToSpawn(7);
    g.engine.scene().Destroy(g.groups[7]);
    g.log.Clear();
    g.StepSeconds(10);
    EXPECT_TRUE(g.log.Contains("Spawn skipped: the obstacle group of slot 7 is gone"));
    EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    // Ten more seconds of play, checked frame by frame, so a draw that trips over a destroyed
    // group shows up at once.
    for (int i = 0; i < 600; ++i) {
        g.Step();  // random draws never pick the gone slots
        ASSERT_EQ(g.State(), GAMESTATE::PLAY);
    }
}
