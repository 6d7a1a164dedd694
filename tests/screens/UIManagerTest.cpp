/*
 * Checks the score texts, the stored scores and the looks of the start and game-over screens. Each
 * test drives a run through the fixture and reads back both the preferences and the widgets, since
 * a score can be displayed without being stored. The timed part of the game-over sequence is
 * tested a frame or so on either side of each moment, at 60 frames a second.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"

// The texts read 0 although no key exists, so HasKey is what proves that displaying a score did
// not write it.
TEST(UIManager, FirstLaunchShowsZeroScoresAndStoresNothing) {
    GameFixture g;
    EXPECT_EQ(g.currentScoreText->text, "0");
    EXPECT_EQ(g.bestScoreText->text, "Best: 0");
    EXPECT_FALSE(g.Prefs().HasKey(Constants::LAST_SCORE));
    EXPECT_FALSE(g.Prefs().HasKey(Constants::BEST_SCORE));
    EXPECT_FALSE(g.savePanel->activeSelf());
}

TEST(UIManager, ScoresAreStoredOnlyWhenTheRunIsOver) {
    GameFixture g;
    g.Press();
    g.controller->m_movedDistance = 80;
    g.ui->SetScoreText();  // in PLAY: reads only
    EXPECT_FALSE(g.Prefs().HasKey(Constants::LAST_SCORE));

    g.ReleaseAt(80);
    EXPECT_EQ(g.Prefs().GetFloat(Constants::LAST_SCORE), 80);
    EXPECT_EQ(g.Prefs().GetFloat(Constants::BEST_SCORE), 80);
    EXPECT_EQ(g.bestScoreText->text, "Best: 80");

    struct Run {
        float distance;
        float best;
    };
    // 50.4 is stored as 50 and leaves the best at 80; 120 raises it; 0.2 is stored as 0 and leaves
    // it at 120.
    for (Run run : {Run{50.4f, 80}, {120, 120}, {0.2f, 120}}) {
        g.ui->StartGame(false);
        g.Press();
        g.ReleaseAt(run.distance);
        // The fallback of -1 tells a stored 0, as after the run to 0.2, from a score that was not
        // stored at all.
        EXPECT_EQ(g.Prefs().GetFloat(Constants::LAST_SCORE, -1),
                  engine::RoundHalfEven(run.distance));
        EXPECT_EQ(g.Prefs().GetFloat(Constants::BEST_SCORE), run.best);
        EXPECT_EQ(g.currentScoreText->text, TextForm(engine::RoundHalfEven(run.distance)));
        EXPECT_EQ(g.bestScoreText->text, "Best: " + TextForm(run.best));
    }
}

TEST(UIManager, GameOverSequence) {
    GameFixture g;
    g.ui->StartGame(false);
    g.Press();
    // Moves the finger before the release, so that the blood is compared with where the player
    // died and not with a starting place.
    g.engine.QueuePointerEvent({engine::PointerEventType::Move, 0, 640, 760});
    g.Step();
    g.Release();
    EXPECT_TRUE(g.hurt->activeSelf());
    EXPECT_TRUE(g.blood->activeSelf());
    EXPECT_EQ(g.blood->transform().position(), g.player->transform().position());
    EXPECT_FALSE(g.inputArea->activeSelf());
    EXPECT_FALSE(g.mouth->activeSelf());
    EXPECT_FALSE(g.startButton->gameObject().activeSelf());
    EXPECT_FALSE(g.settings->activeSelf());

    // 47 frames are 0.78 s and 49 are 0.82 s, one on each side of the change.
    g.Step(47);  // 0.8 s after the death: hurt and blood go, mouth and start button come
    EXPECT_TRUE(g.hurt->activeSelf());
    g.Step(2);
    EXPECT_FALSE(g.hurt->activeSelf());
    EXPECT_FALSE(g.blood->activeSelf());
    EXPECT_TRUE(g.mouth->activeSelf());
    EXPECT_TRUE(g.startButton->gameObject().activeSelf());
    EXPECT_TRUE(g.faceAnim->IsPlaying("game_over_effect"));
    EXPECT_FALSE(g.settings->activeSelf());

    // Frame 77 is at 1.28 s and frame 79 at 1.32 s.
    g.Step(28);  // 1.3 s: the settings entry and the last face
    EXPECT_FALSE(g.settings->activeSelf());
    g.Step(2);
    EXPECT_TRUE(g.settings->activeSelf());
    EXPECT_TRUE(g.faceAnim->IsPlaying("face_effect"));
}

TEST(UIManager, StartGameLooks) {
    GameFixture g;
    g.Press();
    g.Release();
    // 1.5 s, long enough for the whole game-over menu to be up, so that StartGame really has
    // something to hide.
    g.Step(90);
    g.ui->StartGame(false);
    EXPECT_FALSE(g.settings->activeSelf());
    EXPECT_FALSE(g.mouth->activeSelf());
    EXPECT_FALSE(g.startButton->gameObject().activeSelf());
    EXPECT_TRUE(g.finger2nd->activeSelf());
    EXPECT_TRUE(g.inputArea->activeSelf());
    EXPECT_TRUE(g.faceAnim->IsPlaying("start_game_effect"));
    EXPECT_EQ(g.State(), GAMESTATE::START);

    // A resume shows the same looks without touching the run.
    g.Press();
    g.controller->m_movedDistance = 33;
    // Stopped by hand first, so that a resume that started the face animation would show.
    g.faceAnim->Stop();
    g.ui->StartGame(true);
    EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    EXPECT_EQ(g.controller->m_movedDistance, 33);
    EXPECT_FALSE(g.faceAnim->isPlaying());
}
