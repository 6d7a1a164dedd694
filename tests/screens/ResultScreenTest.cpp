/*
 * Plays whole runs through GameFixture and checks what the player is shown before, during and
 * after them. A run goes StartGame, Press, ReleaseAt, and then enough stepped frames for the timed
 * looks to arrive; the tests read active flags, texts and positions straight from the scene
 * objects. The optional result widgets are not part of the plain fixture, so ResultLooks adds them
 * and runs the UI's Start again. Scores carry over from run to run within one fixture, so the
 * order of the runs in a test matters.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/RectTransform.h"

namespace {

// The fixture with the optional result looks wired up.
struct ResultLooks {
    // The widgets are built and assigned first and Start comes last, because Start sets their
    // first looks and can only reach the widgets it has been given.
    explicit ResultLooks(GameFixture& g) {
        engine::Scene& scene = g.engine.scene();
        panel = scene.CreateGameObject("Result");
        title = scene.CreateGameObject("Title", &panel->transform())->AddComponent<engine::Text>();
        badge = scene.CreateGameObject("NewBest", &panel->transform());
        hint = scene.CreateGameObject("FirstLaunch", &panel->transform());
        g.ui->resultPanel = panel;
        g.ui->resultTitle = title;
        g.ui->newBestBadge = badge;
        g.ui->firstLaunchHint = hint;
        g.ui->newBestColor = gold;
        g.ui->Start();  // the scene-start looks, now with the optional widgets
    }
    // These point at objects created in the fixture's scene, so declare a ResultLooks after its
    // GameFixture and let both end together.
    engine::GameObject* panel;
    engine::Text* title;
    engine::GameObject* badge;
    engine::GameObject* hint;
    // Member initializers run before the constructor body, so the colour is already set when the
    // body hands it to the UI, although it is declared last.
    const engine::Color gold{1, 0.8f, 0.2f, 1};
};

// Plays one complete run and stops on the game-over menu. It starts with StartGame, so calls can
// follow one another, and the best score left by one call is what the next one has to beat.
void RunTo(GameFixture& g, float distance) {
    g.ui->StartGame(false);
    g.Press();
    g.ReleaseAt(distance);
    g.StepSeconds(1);  // past the game-over reveal
}

}  // namespace

// Follows the same widgets through start screen, run, death and menu. The running score and the
// result panel are opposites except in the moments after a death, when the panel has to wait.
TEST(ResultScreen, TheResultBlockShowsOnMenusAndTheRunningScoreOnlyDuringARun) {
    GameFixture g;
    ResultLooks looks(g);
    EXPECT_TRUE(looks.panel->activeSelf());
    EXPECT_FALSE(g.scoreText->gameObject().activeSelf()) << "start screen";
    EXPECT_FALSE(looks.badge->activeSelf());
    EXPECT_FALSE(g.currentScoreText->gameObject().activeSelf()) << "no run has ended yet";
    EXPECT_TRUE(looks.hint->activeSelf());

    g.ui->StartGame(false);
    EXPECT_FALSE(looks.panel->activeSelf());
    EXPECT_TRUE(g.scoreText->gameObject().activeSelf());
    g.Press();
    g.ReleaseAt(40);
    // Read in the same frame as the release. The panel may come only later, which the second of
    // frames below allows for.
    EXPECT_FALSE(looks.panel->activeSelf()) << "not during the death sequence";
    g.StepSeconds(1);
    EXPECT_TRUE(looks.panel->activeSelf());
    EXPECT_FALSE(g.scoreText->gameObject().activeSelf()) << "game over";
    EXPECT_TRUE(g.currentScoreText->gameObject().activeSelf()) << "the run's score";
    EXPECT_FALSE(looks.hint->activeSelf());
}

// All four runs share one fixture, so each is judged against the best of those before it.
TEST(ResultScreen, TheHeadingHighlightsOnlyABeatenBest) {
    GameFixture g;
    ResultLooks looks(g);
    struct Run {
        float distance;
        const char* heading;
        bool highlighted;
    };
    // The best goes 0, 40, 40, 40, 41. The run to 30 also shows that the badge and colour of the
    // first run are taken back, and the last run that one unit more is enough.
    for (const Run& run : {Run{40, "New best!", true}, Run{30, "Game over", false},
                           Run{40, "Game over", false},  // equal is not beaten
                           Run{41, "New best!", true}}) {
        SCOPED_TRACE(run.distance);
        RunTo(g, run.distance);
        EXPECT_EQ(looks.title->text, run.heading);
        EXPECT_EQ(looks.badge->activeSelf(), run.highlighted);
        // White is expected after an ordinary run, so the gold must be undone and not merely left
        // unset.
        EXPECT_EQ(looks.title->color, run.highlighted ? looks.gold : engine::Color::White());
    }
}

// The marker stays off through the menu and also through StartGame; only the press that begins the
// run brings it back.
TEST(ResultScreen, TheMarkerIsHiddenFromADeathUntilTheNextRunBegins) {
    GameFixture g;
    engine::GameObject& marker = g.player->gameObject();
    g.Press();
    g.Release();
    EXPECT_FALSE(marker.activeSelf()) << "at the death";
    // Two seconds outlast the timed steps of the game-over sequence, so a late step that showed
    // the marker again would be caught here.
    g.StepSeconds(2);
    EXPECT_FALSE(marker.activeSelf()) << "on the game-over menu";
    g.ui->StartGame(false);
    EXPECT_FALSE(marker.activeSelf()) << "waiting for the press";
    g.Press();
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    // Half a second of frames. A run that ended as soon as it began would not get past 4.
    g.Step(30);
    EXPECT_GT(g.controller->m_movedDistance, 4) << "the run goes on with the marker back";
}

// The number is the remaining time rounded up. One frame in, 4.98 s are left and it reads 5; after
// 2.5 s more, 2.48 s read 3; after another 1.9 s, 0.58 s read 1.
TEST(ResultScreen, TheContinuePanelCountsDownWholeSeconds) {
    GameOptions options;
    options.saveMeIntervals = {100};
    GameFixture g(options);
    engine::Text* counter =
        g.engine.scene().CreateGameObject("Counter")->AddComponent<engine::Text>();
    g.saveMe->CounterText = counter;
    g.ads.SetReady("rewardedVideo", true);
    g.Press();
    // 150 is past the threshold of 100, so the death opens the continue panel instead of ending
    // the run.
    g.ReleaseAt(150);
    ASSERT_EQ(g.State(), GAMESTATE::SaveMeOpen);
    g.Step();
    EXPECT_EQ(counter->text, "5");
    g.StepSeconds(2.5f);
    EXPECT_EQ(counter->text, "3");
    g.StepSeconds(1.9f);
    EXPECT_EQ(counter->text, "1");
    // The text is cleared by the click itself, with no frame in between.
    g.saveMe->OnSaveClick();
    EXPECT_EQ(counter->text, "") << "the countdown stopped";
}

// After a paid continue the player has to put a finger on the hint, so a group lying there must go
// while the others stay where they were.
TEST(ResultScreen, APaidContinueClearsTheGroupsUnderTheFingerHint) {
    GameOptions options;
    options.saveMeIntervals = {100};
    GameFixture g(options);
    // The hint: 200 x 200 canvas units, 500 below the centre: around world (0, -5).
    g.finger2nd->transform().SetParent(g.inputArea->transform().parent(), false);
    // Anchored to the centre of the parent, which is why the hint is moved under the input area's
    // parent first. At 100 canvas units to a world unit it spans y from -6 to -4.
    g.finger2nd->AddComponent<engine::RectTransform>()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f},
                                                                  {200, 200}, {0, -500});
    g.ads.SetReady("rewardedVideo", true);
    g.Press();
    g.ReleaseAt(150);
    ASSERT_EQ(g.State(), GAMESTATE::SaveMeOpen);
    // Group 0's piece on the hint, group 1's piece well above it.
    g.groups[0]->SetActive(true);
    // -5.3 falls inside the hint's band from -6 to -4, while the 2 given to group 1 is far above
    // it.
    g.groups[0]->transform().SetPosition({-3, -5.3f, 0});
    g.groups[1]->SetActive(true);
    g.groups[1]->transform().SetPosition({-3, 2, 0});
    g.Step();
    g.saveMe->OnSaveClick();
    // The click only starts the video; its outcome and the change to SaveMe arrive with the next
    // frame.
    g.Step();
    ASSERT_EQ(g.State(), GAMESTATE::SaveMe);
    EXPECT_FALSE(g.groups[0]->activeSelf()) << "cleared from under the hint";
    // A cleared group is switched off and also put back at its start height, not left at -5.3.
    EXPECT_EQ(g.groups[0]->transform().position().y, GameFixture::kStartY);
    EXPECT_TRUE(g.groups[1]->activeSelf());
    EXPECT_EQ(g.groups[1]->transform().position().y, 2);
}

// Distances that raise the level, 500 and 1000 here, are hundreds too. The test makes sure that
// only one of the two effects answers each of them.
TEST(ResultScreen, ASpeedUpHasItsOwnCueInPlaceOfTheHundredsMilestone) {
    GameFixture g;
    engine::GameObject* cue = g.engine.scene().CreateGameObject("SpeedUp");
    cue->SetActive(false);
    g.controller->speedUpEffect = cue;
    g.Press();
    // Placed just short of the mark so that a single frame crosses it. The distance has to pass
    // 500 by moving, as in play.
    g.controller->m_movedDistance = 499.9f;
    g.Step();
    ASSERT_EQ(g.controller->m_level, 2);
    EXPECT_TRUE(cue->activeSelf());
    EXPECT_FALSE(g.effect->activeSelf()) << "not the hundred's burst as well";
    // The cue switches itself off within 2.1 s, and it must be gone before the next hundred is
    // tried.
    g.StepSeconds(2.1f);
    EXPECT_FALSE(cue->activeSelf());
    // 600 is a hundred without a new level, so here the usual effect plays and the cue stays off.
    g.controller->m_movedDistance = 599.9f;
    g.Step();
    EXPECT_TRUE(g.effect->activeSelf()) << "an ordinary hundred";
    EXPECT_FALSE(cue->activeSelf());
    g.controller->m_movedDistance = 999.9f;
    g.Step();
    EXPECT_EQ(g.controller->m_level, 3);
    EXPECT_TRUE(cue->activeSelf());
}
