/*
 * Checks how text from outside turns into settings and input: an argument list into a command, a
 * JSON script into pointer events, and a settings file into the development mode flag. No game is
 * started; the parsers are called directly with short texts. The first two report success through
 * their return value and the reason for a refusal through an error string, while the settings
 * reader simply answers false for whatever it cannot use.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "UniqueName.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"

namespace {

// The list starts at the subcommand, without the program's name. Options that take a value are
// mixed with ones that don't, so an option that took one argument too many or too few would upset
// those after it.
TEST(CommandLine, RunWithEveryOption) {
    std::string error;
    auto cmd = ParseCommandLine(
        {"run",     "--headless", "--scene", "s.json",   "--seed",       "7",       "--screen",
         "540x960", "--dt",       "0.02",    "--frames", "30",           "--input", "in.json",
         "--prefs", "/tmp/p",     "--dev",   "--log",    "--screenshot", "3:a.png"},
        error);
    ASSERT_TRUE(cmd) << error;
    const RunOptions& o = cmd->run;
    EXPECT_EQ(cmd->kind, Command::Kind::Run);
    EXPECT_EQ(o.scene, "s.json");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.screenWidth, 540);
    EXPECT_EQ(o.screenHeight, 960);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.inputFile, "in.json");
    EXPECT_EQ(o.prefsDir, "/tmp/p");
    EXPECT_TRUE(o.dev && o.log && o.headless);
    ASSERT_EQ(o.screenshots.size(), 1u);
    // The 3 before the colon in "3:a.png" arrives as a number, first in the pair.
    EXPECT_EQ(o.screenshots[0].first, 3);
}

// Both forms fill the same replayFile field; the kind is what tells a headless replay from one
// started with the replay command.
TEST(CommandLine, ReplayForms) {
    std::string error;
    auto headless = ParseCommandLine({"run", "--headless", "--replay", "r.json"}, error);
    ASSERT_TRUE(headless) << error;
    EXPECT_EQ(headless->kind, Command::Kind::Run);
    EXPECT_EQ(headless->run.replayFile, "r.json");
    auto window = ParseCommandLine({"replay", "r.json", "--quit-after", "9"}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->kind, Command::Kind::Replay);
    EXPECT_EQ(window->run.replayFile, "r.json");
    EXPECT_EQ(window->run.quitAfterFrames, 9);
}

TEST(CommandLine, RefusesBadArguments) {
    // Each list has one thing wrong. "nan" deserves its own entry because comparisons with it are
    // false, so a plain test for dt <= 0 would let it through.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"run"},                                  // no --headless
             {"run", "--headless", "--frames", "-1"},  // negative
             {"run", "--headless", "--dt", "0"},       // not a frame time
             {"run", "--headless", "--dt", "nan"},
             {"run", "--headless", "--screen", "540"},  // no height
             {"run", "--headless", "--seed"},           // missing value
             {"run", "--headless", "--bogus"},
             {"check"},
             {"replay"},           // no file
             {"replay", "--log"},  // an option is not a file
             {"run", "--headless", "--replay", "r.json", "--input", "i.json"},
             {"capture", "a.json", "b.json"},
         }) {
        // A fresh string for each list, so a message left by an earlier refusal cannot pass for
        // this one's.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(PointerScript, ParsesAndOrdersEvents) {
    std::vector<ScriptedPointerEvent> events;
    std::string error;
    ASSERT_TRUE(ParsePointerScript(R"([{"frame": 5, "type": "up", "x": 1, "y": 2},
        {"frame": 2, "type": "down", "x": 3.5, "y": 4, "id": 1}])",
                                   events, error))
        << error;
    ASSERT_EQ(events.size(), 2u);
    // The script lists frame 5 before frame 2; the parser hands them back in frame order.
    EXPECT_EQ(events[0].frame, 2);
    EXPECT_EQ(events[0].event.type, engine::PointerEventType::Down);
    EXPECT_EQ(events[0].event.id, 1);
    EXPECT_FLOAT_EQ(events[0].event.x, 3.5f);
    for (const char* bad :
         {"{}", "[1]", R"([{"frame": -1, "type": "down"}])", R"([{"frame": 1, "type": "tap"}])",
          R"([{"frame": 1, "type": "down", "x": "a"}])", "[{\"frame\": 1"}) {
        EXPECT_FALSE(ParsePointerScript(bad, events, error)) << bad;
    }
    // Refused where the text goes wrong, before any event is looked at.
    EXPECT_FALSE(
        ParsePointerScript("[{\"frame\": 1,\n \"x\": [[[[[[[[[1]]]]]]]]]}]", events, error));
    // The outer array and the object are levels 1 and 2, so the six brackets in columns 7 to 12 of
    // the second line reach level 8 and the one in column 13 is the first too deep.
    EXPECT_EQ(error, "input:2:13: arrays and objects nest deeper than 8 levels");
    EXPECT_FALSE(ParsePointerScript("[{\"frame\": 1,\n ]", events, error));
    EXPECT_EQ(error.rfind("input:2:2: JSON syntax error: ", 0), 0u) << error;
}

}  // namespace

namespace {

// Each expectation is combined with kSettingsMaySetDevelopmentMode, so in a build where that is
// false even a plain true must be read as false. The text "yes", an absent key and broken JSON
// count as false in every build.
TEST(DevelopmentModeSetting, ReadsOnlyATrueBooleanAndOnlyInADebugBuild) {
    struct Case {
        const char* text;
        bool expected;
    };
    for (const Case& c :
         {Case{R"({"developmentMode": true})", true}, Case{R"({"developmentMode": false})", false},
          Case{R"({"developmentMode": "yes"})", false}, Case{"{}", false},
          Case{"{ broken", false}}) {
        std::string path = ::testing::TempDir() + test::UniqueName("app-settings");
        std::ofstream(path) << c.text;
        EXPECT_EQ(DevelopmentModeSetting(path), c.expected && kSettingsMaySetDevelopmentMode)
            << c.text;
        std::remove(path.c_str());
    }
    // A file that does not exist means false as well.
    EXPECT_FALSE(DevelopmentModeSetting("/nonexistent/app.json"));
}

}  // namespace
