/*
 * Plays short runs through GameFixture and checks what a finger does to them: a press starts or
 * resumes the run, moves steer the marker, and a lift or a touched obstacle ends it, while a
 * cancelled touch or an app pause leaves it waiting in SaveMe. The fixture's press, release and
 * cancel each queue a pointer event and step one frame, so state, log and distance are checked
 * after that frame. Tests that need a move or a pause queue it themselves and step by hand.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "input/EventScript.h"

namespace {

// An obstacle piece at a world point, on the given layer; created last, so on top.
engine::GameObject* Obstacle(GameFixture& g, engine::Vec2 at, const char* tag = "Enemy",
                             int layer = GameFixture::kEnemyLayer) {
    engine::GameObject* piece = g.engine.scene().CreateGameObject(std::string("Obstacle ") + tag);
    piece->tag = tag;
    piece->layer = layer;
    piece->transform().SetPosition({at.x, at.y, 0});
    piece->AddComponent<engine::BoxCollider2D>();
    return piece;
}

// x and y pass through pixel-to-world arithmetic and get a tolerance; z is expected untouched, so
// it is compared exactly.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_EQ(actual.z, expected.z);
}

void ExpectRunEnded(GameFixture& g, float score) {
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
    EXPECT_TRUE(g.deathSound->isPlaying());
    EXPECT_FALSE(g.music->isPlaying());
    // The fallback -1 makes a missing key fail even when the expected score is 0.
    EXPECT_EQ(g.Prefs().GetFloat(Constants::LAST_SCORE, -1), score);
    EXPECT_FALSE(g.inputArea->activeSelf());
}

void ExpectGroupsReset(GameFixture& g) {
    for (engine::GameObject* group : g.groups) {
        EXPECT_FALSE(group->activeSelf()) << group->name;
        EXPECT_EQ(group->transform().position().y, GameFixture::kStartY) << group->name;
    }
}

}  // namespace

TEST(FingerInput, FirstPressBeginsTheRunAndStepsAtOnce) {
    GameFixture g;
    ASSERT_TRUE(g.finger2nd->activeSelf());
    g.Press();
    EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    EXPECT_FALSE(g.finger2nd->activeSelf());
    EXPECT_TRUE(g.music->isPlaying());
    EXPECT_TRUE(g.finger->_isPointerDown);
    ExpectNear(g.player->transform().position(), {0, -5, 0});
    ExpectNear(g.player->m_fingerPosition, {0, -5, 0});
    EXPECT_TRUE(g.player->m_fingerEffect->isPlaying());
    std::vector<std::string> expected{"Finger OnDown START", "Game Begin", "SpawnEnemy Start"};
    std::vector<std::string> seen;
    // Other log lines are skipped, so this checks that the three appear once each and in this
    // order.
    for (const std::string& line : g.log.Lines())
        for (const std::string& e : expected)
            if (line == e) seen.push_back(line);
    EXPECT_EQ(seen, expected);
}

TEST(FingerInput, TheMarkerFollowsTheFingerEveryFrame) {
    GameFixture g;
    g.Press();
    float distance = g.controller->m_movedDistance;
    // Pixel (640, 760) is 100 right of and 200 above the screen centre (540, 960), so world (1, 2)
    // at 100 pixels per unit.
    g.engine.QueuePointerEvent({engine::PointerEventType::Move, 0, 640, 760});
    g.Step();
    ExpectNear(g.player->transform().position(), {1, 2, 0});
    // One frame adds 10 units per second times 1/60 s, about 0.167.
    EXPECT_NEAR(g.controller->m_movedDistance - distance, 10 * GameFixture::kDt, 1e-4);
}

TEST(FingerInput, LiftingTheFingerEndsTheRun) {
    GameFixture g;
    g.Press();
    g.Step(60);
    // 42.4 is stored as the rounded score 42.
    g.ReleaseAt(42.4f);
    ExpectRunEnded(g, 42);
    ExpectGroupsReset(g);
    EXPECT_FALSE(g.finger->_isPointerDown);
    EXPECT_FALSE(g.player->m_fingerOnScreen);
    EXPECT_FALSE(g.player->m_fingerEffect->isPlaying());
    EXPECT_EQ(g.player->_deathCount, 1);
    EXPECT_TRUE(g.log.Contains("Death count --- 1"));
}

TEST(FingerInput, PressingOnAnObstacleDiesInTheFirstStep) {
    GameFixture g;
    Obstacle(g, {0, -5});
    g.Press();
    ExpectRunEnded(g, 0);
    EXPECT_EQ(g.player->_deathCount, 1);
    // The rest of that step does not run: the groups stay reset and the distance is the
    // stored score.
    EXPECT_FALSE(g.groups[0]->activeSelf());
    EXPECT_EQ(g.controller->MovedDistance(), 0.0f);
}

TEST(FingerInput, OnlyTheColliderReturnedForThePointCounts) {
    {  // An untagged collider on top hides the obstacle below it.
        GameFixture g;
        Obstacle(g, {0, -5});
        // Created later at the same point, so this is the collider returned for the point; its tag
        // is not Enemy and the run goes on.
        Obstacle(g, {0, -5}, "Untagged");
        g.Press();
        g.Step(5);
        EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    }
    {  // Colliders outside the layer mask are never seen.
        GameFixture g;
        // The fixture's mask holds layer 8; this piece is on layer 0.
        Obstacle(g, {0, -5}, "Enemy", 0);
        g.Press();
        g.Step(5);
        EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    }
}

TEST(FingerInput, MovingOntoAGroupPieceDies) {
    GameFixture g;
    g.Press();
    // The piece sits 3 units right of its group's origin. The group falls 2 units per second, so
    // the finger is aimed 2/60, about 0.033, below the present spot, where the piece will be after
    // the coming frame.
    engine::Vec3 piece = g.groups[0]->transform().position() + engine::Vec3{3, 0, 0};
    engine::Vec2 at = GameFixture::ScreenOf({piece.x, piece.y - 2 * GameFixture::kDt});
    g.engine.QueuePointerEvent({engine::PointerEventType::Move, 0, at.x, at.y});
    g.Step();
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
}

TEST(FingerInput, DeathCountWrapsAtThreeAndEveryDeathRequestsAnInterstitial) {
    GameFixture g;
    g.ads.SetReady("interstitial", true);
    // The count goes 1, 2, 0, 1 over the four runs. StartGame comes first in each pass because a
    // press in OVER starts nothing.
    for (int run = 1; run <= 4; ++run) {
        g.ui->StartGame(false);
        g.Press();
        g.Release();
        EXPECT_EQ(g.player->_deathCount, run % 3) << run;
        EXPECT_TRUE(g.adManager->IsInterstitialPending()) << run;
    }
    // The third death is logged as 3 before the counter goes back to 0.
    EXPECT_TRUE(g.log.Contains("Death count --- 3"));
}

TEST(FingerInput, AReleaseOutsidePlayOnlyClearsTheFlag) {
    GameFixture g;
    g.SetState(GAMESTATE::SaveMe);
    g.finger->_isPointerDown = true;
    // Called directly, without a pointer event or a frame, so nothing but the handler can change
    // the state.
    g.finger->OnPointerUp(engine::PointerEventData{});
    EXPECT_FALSE(g.finger->_isPointerDown);
    EXPECT_EQ(g.State(), GAMESTATE::SaveMe);
    EXPECT_EQ(g.player->_deathCount, 0);
}

TEST(FingerInput, APressWhenTheRunIsOverChangesNothing) {
    GameFixture g;
    g.Press();
    g.Release();
    g.inputArea->SetActive(true);  // even if the input area were shown
    // Drops the first run's Game Begin, which would otherwise make the last check fail.
    g.log.Clear();
    g.Press();
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
    EXPECT_FALSE(g.log.Contains("Game Begin"));
}

TEST(FingerInput, OnlyTheFirstFingerPlays) {
    GameFixture g;
    engine::Vec2 obstacle{3, -5};
    Obstacle(g, obstacle);
    g.Press(GameFixture::kFingerScreen, 0);
    g.Press(GameFixture::ScreenOf(obstacle), 1);  // a second finger right on an obstacle
    g.Step(3);
    EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    ExpectNear(g.player->transform().position(), {0, -5, 0});
    // Lifting the second finger must not end the run; lifting finger 0 below does.
    g.Release(1);
    g.Step(3);
    EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    EXPECT_EQ(g.log.Count("Game Begin"), 1);
    g.Release(0);
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
}

TEST(FingerInput, ACancelledTouchWaitsForTheResumingPress) {
    GameFixture g;
    g.Press();
    g.Step(30);
    float distance = g.controller->m_movedDistance;
    g.Cancel();
    EXPECT_EQ(g.State(), GAMESTATE::SaveMe);
    EXPECT_TRUE(g.finger2nd->activeSelf());
    EXPECT_TRUE(g.inputArea->activeSelf());
    EXPECT_EQ(g.player->_deathCount, 0);
    EXPECT_FALSE(g.Prefs().HasKey(Constants::LAST_SCORE));
    EXPECT_FALSE(g.deathSound->isPlaying());
    EXPECT_TRUE(g.groups[0]->activeSelf()) << "groups are not reset";
    g.Step(30);
    // Exact equality: no frame in SaveMe may add distance.
    EXPECT_EQ(g.controller->m_movedDistance, distance);

    g.Press();
    EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    EXPECT_FALSE(g.finger2nd->activeSelf());
    // Still one start of spawning: the second press resumes the run instead of beginning a new
    // one.
    EXPECT_EQ(g.log.Count("SpawnEnemy Start"), 1);
    EXPECT_GT(g.controller->m_movedDistance, distance);
}

TEST(FingerInput, PausingTheAppDuringPlayWaitsForTheResumingPress) {
    GameFixture g;
    g.Press();
    g.engine.QueuePause(true);
    g.Step();
    EXPECT_EQ(g.State(), GAMESTATE::SaveMe);
    EXPECT_FALSE(g.finger->_isPointerDown);
    EXPECT_EQ(g.player->_deathCount, 0);
    EXPECT_FALSE(g.Prefs().HasKey(Constants::LAST_SCORE));
    g.engine.QueuePause(false);
    g.Step();
    g.Release();  // the old touch ending after the pause is no death either
    EXPECT_EQ(g.State(), GAMESTATE::SaveMe);
    g.Press();
    EXPECT_EQ(g.State(), GAMESTATE::PLAY);
}

TEST(FingerInput, PausingOutsidePlayChangesNothing) {
    GameFixture g;
    g.engine.QueuePause(true);
    g.Step();
    EXPECT_EQ(g.State(), GAMESTATE::START);
}

TEST(FingerInput, CheckHoldLogsWhetherTheFingerIsOnTheScreen) {
    GameFixture g;
    auto* events = g.engine.scene().CreateGameObject("Events")->AddComponent<EventScript>();
    g.player->SetFingerOnScreen(true);
    events->CheckHold();
    // Die clears the flag that SetFingerOnScreen set, so the second CheckHold logs False.
    g.player->Die(false);
    events->CheckHold();
    EXPECT_TRUE(g.log.Contains("FingerOnScreen True"));
    EXPECT_TRUE(g.log.Contains("FingerOnScreen False"));
}

TEST(FingerInput, AFingerBesideThePicturePlaysAtItsNearestEdge) {
    // A camera drawing the middle half of the width and the middle 80 % of the height:
    // 100 pixels per unit, so the picture spans x -2.7..2.7 and y -7.68..7.68.
    struct Case {
        engine::Vec2 screen;
        engine::Vec2 world;
    };
    const Case cases[] = {
        {{20, 1460}, {-2.7f, -5}},     // left strip
        {{1075, 1460}, {2.7f, -5}},    // right strip
        {{540, 1915}, {0, -7.68f}},    // bottom strip
        {{540, 5}, {0, 7.68f}},        // top strip
        {{2, 1918}, {-2.7f, -7.68f}},  // a corner
        {{600, 1460}, {0.6f, -5}},     // inside: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("screen (" + std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y) +
                     ")");
        GameFixture g;
        engine::Camera* camera = engine::Camera::Main(g.engine.scene());
        // In pixels the picture covers x 270 to 810 and y 192 to 1728. Screen (20, 1460) lies left
        // of it, so x is held at -2.7 while y stays (960 - 1460) / 100 = -5.
        camera->viewport = {0.25f, 0.1f, 0.5f, 0.8f};
        camera->orthographicSize = 7.68f;
        g.Press(c.screen);
        ExpectNear(g.player->m_fingerPosition, {c.world.x, c.world.y, 0});
        EXPECT_EQ(g.State(), GAMESTATE::PLAY);
        // An obstacle on that edge point kills the finger held in the strip.
        Obstacle(g, c.world);
        // No new pointer event is sent: a held finger is tested against obstacles again as frames
        // pass.
        g.Step();
        EXPECT_EQ(g.State(), GAMESTATE::OVER);
    }
}
