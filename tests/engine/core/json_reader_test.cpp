/*
 * Feeds the JSON reader text and files and checks the kind of problem, the start of the message
 * and the value. Text cases go straight to ReadJsonText, or to its ordered variant, with default
 * or tightened limits. File cases go through a temporary folder and add the problems that only a
 * path can have. The last test covers JsonPreview, which shortens a value for display.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "engine/core/JsonReader.h"

namespace engine {
namespace {

// Builds depth arrays inside one another around inner; the brackets balance, so only the depth can
// be at fault.
std::string Nested(int depth, std::string_view inner = "") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(JsonReader, RefusesTextWithTheKindAndPositionOfItsProblem) {
    struct Case {
        std::string text;
        InputProblem problem;
        std::string error;
    };
    const std::string deep = Nested(257);
    // In the case ending at column 262, the object is level 1 and its first array opens at column
    // 7, so level 257 is the 256th bracket, at 7 + 255 = 262. The brackets inside the string do
    // not count. The last text is one byte over 8 << 20 = 8388608 and also far too deep, yet it
    // must be reported as too large.
    const Case cases[] = {
        {"{\"a\": 1,\n  \"b\": ]}", InputProblem::Syntax, "in.json:2:8: JSON syntax error: "},
        {"[1e400]", InputProblem::Syntax, "in.json:1:"},
        {"", InputProblem::Syntax, "in.json:1:1: JSON syntax error: "},
        // The bracket that opens level 257 is the one named.
        {deep, InputProblem::TooDeep,
         "in.json:1:257: arrays and objects nest deeper than 256 levels"},
        {"{\"k\": \"[[[[\",\n \"v\": " + Nested(300) + "}", InputProblem::TooDeep,
         "in.json:2:262: arrays and objects nest deeper than 256 levels"},
        // About 60,000 nested arrays, and a megabyte of brackets that never close.
        {Nested(60000), InputProblem::TooDeep, "in.json:1:257: "},
        {std::string(1 << 20, '['), InputProblem::TooDeep, "in.json:1:257: "},
        {std::string((8 << 20) + 1, '['), InputProblem::TooLarge,
         "in.json: larger than 8388608 bytes"},
    };
    for (const Case& c : cases) {
        JsonReading r = ReadJsonText(c.text, "in.json");
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        // The message must stay short even when the text is megabytes long, so it cannot quote the
        // whole input.
        EXPECT_LT(r.error.size(), 200u);
        EXPECT_TRUE(r.value.is_null());
    }
}

TEST(JsonReader, AcceptsTheDeepestAllowedNestingAndBracketsInStrings) {
    // Exactly 256 levels is still allowed. The string holds an escaped quote followed by brackets,
    // so a scan that took that quote for the end would count too many levels.
    JsonReading r = ReadJsonText(Nested(256, "\"]]}\\\"[[[{\""), "in.json");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.error.empty());

    // The limits are 16 bytes and 2 levels. The first text has 13 bytes and 2 levels and passes,
    // the second has 12 bytes but 3 levels, and the third has 1 level but 21 bytes.
    InputLimits tight{16, 2};
    EXPECT_TRUE(ReadJsonText("{\"a\": [1, 2]}", "t", tight).ok());
    EXPECT_EQ(ReadJsonText("{\"a\": [[1]]}", "t", tight).problem, InputProblem::TooDeep);
    EXPECT_EQ(ReadJsonText("[1, 2, 3, 4, 5, 6, 7]", "t", tight).problem, InputProblem::TooLarge);

    OrderedJsonReading ordered = ReadOrderedJsonText("{\"z\": 1, \"a\": 2}", "o");
    ASSERT_TRUE(ordered.ok());
    // The source order is kept, with z before a; a plain nlohmann::json would sort the keys.
    EXPECT_EQ(ordered.value.dump(), "{\"z\":1,\"a\":2}");
    EXPECT_EQ(ReadOrderedJsonText(Nested(300), "o").problem, InputProblem::TooDeep);
}

TEST(JsonReader, ReadsOnlyRegularFilesWithinTheLimit) {
    test::TempFolder folder;
    const std::string good = folder.File("good.json");
    test::WriteFile(good, "{\"best\": 12}");
    JsonReading read = ReadJsonFile(good);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.value["best"], 12);

    const std::string big = folder.File("big.json");
    test::WriteFile(big, "[" + std::string(100, ' ') + "]");
    // The file is valid JSON of 102 bytes, so only the limit of 64 can refuse it.
    EXPECT_EQ(ReadJsonFile(big, {64, 8}).problem, InputProblem::TooLarge);

    EXPECT_EQ(ReadJsonFile(folder.Path()).problem, InputProblem::NotRegularFile);
    JsonReading missing = ReadJsonFile(folder.File("none.json"));
    EXPECT_EQ(missing.problem, InputProblem::Missing);
    EXPECT_EQ(missing.error.rfind(folder.File("none.json") + ": cannot read the file", 0), 0u);
    // A path that goes through a regular file is not reported as Missing, although nothing exists
    // there.
    EXPECT_EQ(ReadJsonFile(good + "/below").problem, InputProblem::Unreadable);

    const std::string syntax = folder.File("bad.json");
    test::WriteFile(syntax, "{\n,}");
    EXPECT_EQ(ReadJsonFile(syntax).error.rfind(syntax + ":2:1: JSON syntax error", 0), 0u);
}

TEST(JsonReader, TellsAFileThatMayNotBeReadFromAMissingOne) {
    // Root can open a file whatever its mode, so the refusal could not be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    test::TempFolder folder;
    const std::string locked = folder.File("locked.json");
    test::WriteFile(locked, "{}");
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    EXPECT_EQ(ReadJsonFile(locked).problem, InputProblem::NoAccess);
}

TEST(JsonReader, PreviewQuotesScalarsAndNamesContainers) {
    EXPECT_EQ(JsonPreview(nlohmann::json::parse("[[[1]]]")), "an array");
    EXPECT_EQ(JsonPreview(nlohmann::json::parse("{\"a\": [1]}")), "an object");
    EXPECT_EQ(JsonPreview(12.5), "12.5");
    EXPECT_EQ(JsonPreview(nullptr), "null");
    EXPECT_EQ(JsonPreview("short"), "\"short\"");
    // Long text is cut at a character boundary: "é" is two bytes across the cut.
    std::string longText = std::string(39, 'a') + "\xC3\xA9" + std::string(100, 'b');
    // The two-byte character fills bytes 40 and 41; it is dropped whole, leaving 39 letters and
    // not half a character.
    EXPECT_EQ(JsonPreview(longText), "\"" + std::string(39, 'a') + "\"...");
}

}  // namespace
}  // namespace engine
