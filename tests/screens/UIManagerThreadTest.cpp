// A best score handed in from another thread lands on the main thread.

#include <gtest/gtest.h>

#include <thread>

#include "GameFixture.h"

TEST(UIManager, UpdateBestScoreReplacesTheBestOnTheMainThread) {
    GameFixture g;
    g.Prefs().SetFloat(Constants::BEST_SCORE, 100);
    g.Prefs().SetFloat(Constants::LAST_SCORE, 70);
    std::thread other([&g] { g.ui->UpdateBestScore(40); });
    other.join();
    EXPECT_EQ(g.Prefs().GetFloat(Constants::BEST_SCORE), 100) << "not before the queue runs";
    g.Step();
    EXPECT_EQ(g.Prefs().GetFloat(Constants::BEST_SCORE), 40);
    EXPECT_EQ(g.bestScoreText->text, "Best: 40");
    EXPECT_EQ(g.Prefs().GetFloat(Constants::LAST_SCORE), 70);
}
