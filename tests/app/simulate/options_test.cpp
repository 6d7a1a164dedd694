// The command line of `fingerfall simulate`.

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/simulate/SimulateOptions.h"

namespace {

// Parsing takes two steps: ParseCommandLine recognises the command and puts the asset folder into
// the run options, then ParseSimulateOptions reads the arguments left in toolArgs.
TEST(SimulateOptions, ParsesEveryOptionAndKeepsItsArgumentsApart) {
    std::string error;
    auto cmd = ParseCommandLine({"simulate",
                                 "--seeds",
                                 "5..9",
                                 "--delay",
                                 "0,150",
                                 "--delay",
                                 "250",
                                 "--speed",
                                 "2500",
                                 "--seconds",
                                 "90",
                                 "--screen",
                                 "1536x2048",
                                 "--continue",
                                 "yes",
                                 "--jobs",
                                 "3",
                                 "--out",
                                 "o",
                                 "--assets",
                                 "a",
                                 "--check-fair",
                                 "--still-step",
                                 "10"},
                                error);
    // Stops the test here on failure, since the lines below dereference the result.
    ASSERT_TRUE(cmd) << error;
    EXPECT_EQ(cmd->kind, Command::Kind::Simulate);
    EXPECT_EQ(cmd->run.assetFolder, "a");
    auto o = ParseSimulateOptions(cmd->toolArgs, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->firstSeed, 5u);
    // Both ends of the range count: 5..9 is 9 - 5 + 1 = 5 runs.
    EXPECT_EQ(o->runs(), 5u);
    // A repeated --delay adds to the list: 0,150 and then 250 give three delays. Given values also
    // replace the defaults checked at the end of this test; adding to those would give six.
    EXPECT_EQ(o->delaysMs, (std::vector<int>{0, 150, 250}));
    EXPECT_EQ(o->speed, 2500);
    EXPECT_EQ(o->seconds, 90);
    EXPECT_EQ(o->screenWidth, 1536);
    EXPECT_EQ(o->screenHeight, 2048);
    EXPECT_TRUE(o->takeContinues);
    EXPECT_EQ(o->jobs, 3);
    EXPECT_EQ(o->out, "o");
    EXPECT_TRUE(o->checkFair);
    EXPECT_EQ(o->stillStep, 10);

    // --runs is the short form of a seed range that starts at 1, so 200 runs use seeds 1 to 200.
    auto runs = ParseSimulateOptions({"--runs", "200"}, error);
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->firstSeed, 1u);
    EXPECT_EQ(runs->lastSeed, 200u);
    EXPECT_EQ(runs->delaysMs, (std::vector<int>{0, 150, 250}));
}

// Pins the whole message for each bad argument, including the quoted value, so a change of wording
// or of an accepted range has to be made here too.
TEST(SimulateOptions, BadArgumentsSayWhatIsWanted) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Some of these could slip through a loose parser: a reversed range, a lone number without the
    // two dots, an empty item between commas, and "nan", which standard number parsing accepts but
    // which is not greater than 0. The bare --jobs covers an option that ends the line without its
    // value.
    const Case cases[] = {
        {{"--runs", "0"}, "--runs needs a whole number >= 1, got \"0\""},
        {{"--seeds", "9..5"}, "--seeds needs FROM..TO with 0 <= FROM <= TO, got \"9..5\""},
        {{"--seeds", "7"}, "--seeds needs FROM..TO with 0 <= FROM <= TO, got \"7\""},
        {{"--delay", "0,,5"},
         "--delay needs milliseconds 0..10000, separated by commas, got \"0,,5\""},
        {{"--speed", "-3"}, "--speed needs pixels per second > 0, got \"-3\""},
        {{"--seconds", "nan"}, "--seconds needs seconds > 0, got \"nan\""},
        {{"--screen", "100"}, "--screen needs WIDTHxHEIGHT in pixels, got \"100\""},
        {{"--continue", "maybe"}, "--continue needs yes or no, got \"maybe\""},
        {{"--jobs", "0"}, "--jobs needs a whole number 1..4096, got \"0\""},
        {{"--jobs"}, "--jobs needs a value"},
        {{"--frames", "5"}, "unknown simulate argument \"--frames\""},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the previous one can't be mistaken for this
        // one's.
        std::string error;
        // The arguments must be refused as well as explained: an error text beside a usable result
        // would fail.
        EXPECT_FALSE(ParseSimulateOptions(c.args, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
