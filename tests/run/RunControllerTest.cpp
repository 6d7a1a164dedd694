/*
 * Drives GameController through GameFixture and checks a run from start-up to death and restart,
 * along with its score, milestones, levels, sounds and scene checks. The tests usually write
 * m_movedDistance just short of a threshold and then call Step, so the controller itself makes the
 * crossing. ExpectFreshRun holds the state shared by start-up and restart. The last tests cover
 * bad input: scenes lacking a group or a component, and distance gains outside the allowed range.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/GameTypes.h"
#include "engine/scene/SceneLoader.h"
#include "run/TextForm.h"

namespace {

// Holds after start-up and again after StartGame. Slot n is parked inactive at x = 0.25 * n, so
// slot 4 sits at x = 1. The last born enemy is preset to slot 2, the last of the three groups that
// the first spawn step places.
void ExpectFreshRun(GameFixture& g) {
    EXPECT_EQ(g.State(), GAMESTATE::START);
    EXPECT_EQ(g.controller->MovedDistance(), 0);
    EXPECT_EQ(g.ScoreText(), "0");
    EXPECT_EQ(g.controller->SpeedRunDown, 2);
    EXPECT_EQ(g.controller->m_lastBornEnemy, g.groups[2]);
    for (int slot = 0; slot < GameController::kSlotCount; ++slot) {
        EXPECT_FALSE(g.groups[slot]->activeSelf()) << slot;
        EXPECT_EQ(g.groups[slot]->transform().position(),
                  (engine::Vec3{0.25f * slot, GameFixture::kStartY, 0}))
            << slot;
    }
}

// Steps until the shown score reads text (at most 60 frames).
bool StepUntilScore(GameFixture& g, const std::string& text) {
    // The text is compared before each step, so no frame passes if it already matches. The second
    // comparison makes a timeout return false.
    for (int i = 0; i < 60 && g.ScoreText() != text; ++i) g.Step();
    return g.ScoreText() == text;
}

}  // namespace

TEST(RunController, StartUpFillsTheSlotsAndResetsTheRun) {
    GameFixture g;
    EXPECT_EQ(g.engine.time().targetFrameRate, 60);
    // A fatal check, because the loop below indexes m_enemiesArray up to the slot count.
    ASSERT_EQ(g.controller->EnemiesArray().size(), 20u);
    for (int slot = 0; slot < GameController::kSlotCount; ++slot)
        EXPECT_EQ(g.controller->m_enemiesArray[slot], g.groups[slot]) << slot;
    EXPECT_EQ(g.controller->m_timeRespawn.size(), 11u);
    ExpectFreshRun(g);
}

TEST(RunController, StartButtonResetsTheRunAfterADeath) {
    GameFixture g;
    g.Press();
    g.Step(30);
    // Raises SpeedRunDown to 3, so the expected 2 after StartGame proves that the level was reset
    // and had not simply stayed at its first value.
    g.controller->SetTimeRespawnLvl3();
    g.ReleaseAt(120);
    ASSERT_EQ(g.State(), GAMESTATE::OVER);
    g.ui->StartGame(false);
    ExpectFreshRun(g);
    EXPECT_TRUE(g.controller->gameJustStarted);
    EXPECT_TRUE(g.inputArea->activeSelf());
}

TEST(RunController, ScoreIsTheDistanceRoundedHalfToEven) {
    struct Case {
        float distance;
        const char* shown;
    };
    for (Case c :
         {Case{99.4f, "99"}, {98.5f, "98"}, {99.5f, "100"}, {12.5f, "12"}, {13.5f, "14"}}) {
        GameFixture g;
        g.Press();
        // With no gain the step refreshes the score but leaves the distance exactly on the tie
        // being tested.
        g.controller->m_scaleDistance = 0;
        g.controller->m_movedDistance = c.distance;
        g.Step();
        EXPECT_EQ(g.ScoreText(), c.shown) << c.distance;
        g.ReleaseAt(c.distance);
        // The fallback of -1 matches no expected text, so a score that was never stored fails
        // here.
        EXPECT_EQ(TextForm(g.Prefs().GetFloat(Constants::LAST_SCORE, -1)), c.shown) << c.distance;
        EXPECT_EQ(g.currentScoreText->text, c.shown) << c.distance;
    }
}

TEST(RunController, MilestoneShowsAtEachHundredAndGoesOutAfterTwoAndAHalfSeconds) {
    GameFixture g;
    g.Press();
    EXPECT_FALSE(g.effect->activeSelf()) << "never at 0";
    // One step from 99.3 still rounds to 99, so the effect must stay off. It is the rounded score
    // that triggers it, not being close to a hundred.
    g.controller->m_movedDistance = 99.3f;
    g.Step();
    EXPECT_FALSE(g.effect->activeSelf());
    ASSERT_TRUE(StepUntilScore(g, "100"));
    EXPECT_TRUE(g.effect->activeSelf());
    // At 60 frames a second, 149 frames are about 2.48 s and 151 are about 2.52 s, so the two
    // checks enclose the 2.5 s limit with a frame to spare on each side.
    g.Step(149);
    EXPECT_TRUE(g.effect->activeSelf());
    g.Step(2);
    EXPECT_FALSE(g.effect->activeSelf());

    // The effect has gone out by now, so seeing it again at 200 shows that it rearms for the next
    // hundred.
    g.controller->m_movedDistance = 199.9f;
    g.Step();
    EXPECT_EQ(g.ScoreText(), "200");
    EXPECT_TRUE(g.effect->activeSelf());
}

TEST(RunController, ALongFrameStillShowsTheMilestoneAndSwitchesLevel) {
    GameFixture g;
    g.Press();
    g.controller->m_scaleDistance = 240;  // 4 units per frame: never exactly on a threshold
    struct Case {
        float before;
        float speed;
        int level;
    };
    // Each step jumps over a boundary: 497 to 501, 998 to 1002 and 1497 to 1501. A test for
    // equality with 500, 1000 or 1500 would miss all three, so the controller has to notice the
    // crossing.
    for (Case c : {Case{497, 2.5f, 2}, {998, 3, 3}, {1497, 3.5f, 4}}) {
        // Only one frame passes per case, so the effect would still be lit from the case before
        // and hide a missed milestone.
        g.effect->SetActive(false);
        g.controller->m_movedDistance = c.before;
        g.Step();
        EXPECT_EQ(g.controller->RoundedDistance(), c.before + 4);
        EXPECT_EQ(g.controller->SpeedRunDown, c.speed) << c.before;
        EXPECT_EQ(g.controller->m_level, c.level);
        EXPECT_TRUE(g.effect->activeSelf()) << "milestone passed at " << c.before;
    }
}

TEST(RunController, ALevelIsAppliedOnceNotInEveryStepPastItsDistance) {
    GameFixture g;
    g.Press();
    g.controller->m_movedDistance = 499.9f;
    g.Step();
    ASSERT_EQ(g.controller->SpeedRunDown, 2.5f);
    // No level uses a speed of 9, so if the level were applied again in the next five steps, the
    // value would fall back to 2.5.
    g.controller->SpeedRunDown = 9;
    g.Step(5);
    EXPECT_EQ(g.controller->SpeedRunDown, 9);
}

// Dying inside the 2.5 s window leaves the effect lit: 300 frames are 5 s, twice its normal time,
// and it is still active. Code that needs it dark in a later run can't count on the timer after a
// death.
TEST(RunController, DeathSoonAfterAMilestoneLeavesTheEffectOn) {
    GameFixture g;
    g.Press();
    g.controller->m_movedDistance = 99.9f;
    g.Step();
    ASSERT_TRUE(g.effect->activeSelf());
    g.Release();
    g.Step(300);
    EXPECT_TRUE(g.effect->activeSelf());
}

TEST(RunController, MusicSwitch) {
    GameFixture g;
    g.controller->PlayBackgroundSound();
    ASSERT_TRUE(g.music->isPlaying());
    g.Step(30);
    double position = g.music->time();
    ASSERT_GT(position, 0);

    // The flag is cleared directly while the music keeps playing, so the click turns sound on with
    // the source already running. The position read before must not go back, which a restart would
    // cause.
    GeneralSettings::IsSoundOn = false;
    g.controller->OnSoundClick();  // on again while playing: not restarted
    EXPECT_TRUE(GeneralSettings::IsSoundOn);
    EXPECT_TRUE(g.music->isPlaying());
    EXPECT_GE(g.music->time(), position);

    g.controller->OnSoundClick();
    EXPECT_FALSE(GeneralSettings::IsSoundOn);
    EXPECT_FALSE(g.music->isPlaying());
    // With sound off, a request for background music must leave the source silent.
    g.controller->PlayBackgroundSound();
    EXPECT_FALSE(g.music->isPlaying());
    // The setting is static and outlives this fixture, so it is put back to on.
    GeneralSettings::IsSoundOn = true;
}

TEST(RunController, DeathSound) {
    GameFixture g;
    g.controller->PlayBackgroundSound();
    // Starting the death sound stops the music. That happens only when the sound really starts, as
    // the repeated call further down shows.
    g.controller->PlayDieSound();
    EXPECT_TRUE(g.deathSound->isPlaying());
    EXPECT_FALSE(g.music->isPlaying());

    // Still playing: neither stops the music again nor restarts.
    g.Step(10);
    double position = g.deathSound->time();
    g.controller->PlayBackgroundSound();
    g.controller->PlayDieSound();
    EXPECT_TRUE(g.music->isPlaying());
    EXPECT_GE(g.deathSound->time(), position);

    // Two more seconds let the clip run out. Otherwise the check with effects off could not tell a
    // refused start from a sound still playing.
    g.Step(120);
    ASSERT_FALSE(g.deathSound->isPlaying());
    g.controller->OnSFXClick();
    EXPECT_FALSE(GeneralSettings::IsSFXOn);
    g.controller->PlayDieSound();
    EXPECT_FALSE(g.deathSound->isPlaying());
    EXPECT_TRUE(g.music->isPlaying()) << "with effects off the music goes on";
    g.controller->OnSFXClick();
    EXPECT_TRUE(GeneralSettings::IsSFXOn);
}

TEST(RunController, ValidateSceneNamesEveryProblem) {
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    // Builds two groups for each of ten tags with two defects: Group3 gets a single copy, and the
    // second Group5 copy has no Reset. Comparing the whole vector also fixes the order of the
    // messages and rules out extra ones.
    for (int n = 1; n <= 10; ++n)
        for (int copy = 0; copy < (n == 3 ? 1 : 2); ++copy) {
            engine::GameObject* group =
                scene.CreateGameObject("G" + std::to_string(n) + "_" + std::to_string(copy));
            group->tag = "Group" + std::to_string(n);
            if (n != 5 || copy == 0) group->AddComponent<Reset>();
            group->AddComponent<RunDown>();
        }
    std::vector<std::string> problems = GameController::ValidateScene(scene);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "1 active object(s) tagged \"Group3\"; the run needs two obstacle groups per tag",
                  "obstacle group \"G5_1\" has no Reset component"}));
}

TEST(RunController, AGroupMissingAtStartUpRefusesTheRunInsteadOfCrashing) {
    // Slots 2 and 12 both hold Group3, so switching off slot 12 leaves one active group where two
    // are needed.
    GameFixture g({.inactiveSlot = 12});
    EXPECT_TRUE(g.log.Contains(
        "Scene refused: 1 active object(s) tagged \"Group3\"; the run needs two obstacle groups "
        "per tag"));
    EXPECT_FALSE(g.controller->IsSceneRunnable());
    EXPECT_EQ(g.log.Count("enemy is null"), 1);
    // A refused scene ignores the press: a second later the state is still START and no run has
    // been logged as begun.
    g.Press();
    g.Step(60);
    EXPECT_EQ(g.State(), GAMESTATE::START);
    EXPECT_FALSE(g.log.Contains("Game Begin"));
}

// A gain near the float limit would run the distance, and the stored best, to infinity.
TEST(RunController, TheSceneMaySetTheDistanceGainOnlyWithinItsRange) {
    RegisterAllTypes();
    struct Case {
        const char* value;
        float gain;           // what the controller holds, when the scene loads
        const char* problem;  // "" when the scene loads
    };
    // Both ends of the range are accepted. 3.4e38 still fits in a float and fails the range check,
    // while 1e39 exceeds the largest float and is turned down earlier as not finite, hence the
    // different message.
    const Case cases[] = {
        {"0", 0, ""},
        {"12.5", 12.5f, ""},
        {"10000", GameController::kMaxScaleDistance, ""},
        {"3.4e38", 10, "must be between 0.0 and 10000.0, got 3.4e+38"},
        {"-1", 10, "must be between 0.0 and 10000.0, got -1"},
        {"1e39", 10, "expected a finite number, got number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::Engine engine;
        engine::LoadResult result = engine::LoadSceneFromString(
            engine,
            std::string(R"({"objects": [{"name": "GC", "components": [{"type": "GameController",
                "fields": {"m_scaleDistance": )") +
                c.value + "}}]}]}",
            "gain.json");
        if (*c.problem) {
            ASSERT_EQ(result.errors.size(), 1u);
            EXPECT_EQ(result.errors[0],
                      std::string("gain.json: GC: GameController.m_scaleDistance: ") + c.problem);
            continue;
        }
        ASSERT_TRUE(result.ok) << result.errors[0];
        auto* controller = engine.scene().Find("GC")->GetComponent<GameController>();
        EXPECT_EQ(controller->m_scaleDistance, c.gain);
    }
}
