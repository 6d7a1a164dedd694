/*
 * Checks how numbers and run states are turned into text, which the score display and the log
 * lines rely on.
 */
#include <gtest/gtest.h>

#include "run/GameState.h"
#include "run/TextForm.h"

TEST(TextForm, WholeNumbersWithoutDecimalsOthersShortest) {
    struct Case {
        float value;
        const char* text;
    };
    // 99.4f must not show the digits of its inexact binary value, and large whole numbers such as
    // 1e7 must be written out without an exponent.
    for (Case c : {Case{0, "0"},
                   {100, "100"},
                   {99.4f, "99.4"},
                   {0.1f, "0.1"},
                   {2.5f, "2.5"},
                   {-3, "-3"},
                   {1234567, "1234567"},
                   {1e7f, "10000000"}})
        EXPECT_EQ(TextForm(c.value), c.text) << c.value;
}

TEST(GameStateNames, AreTheEnumeratorNames) {
    EXPECT_EQ(GameStateName(GAMESTATE::START), "START");
    EXPECT_EQ(GameStateName(GAMESTATE::PLAY), "PLAY");
    EXPECT_EQ(GameStateName(GAMESTATE::OVER), "OVER");
    EXPECT_EQ(GameStateName(GAMESTATE::SaveMeOpen), "SaveMeOpen");
    EXPECT_EQ(GameStateName(GAMESTATE::SaveMe), "SaveMe");
    EXPECT_EQ(static_cast<int>(GAMESTATE::SaveMe), 4);
}
