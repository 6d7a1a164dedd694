/*
 * Checks CompactJsonText from both sides: accepted text must come out without layout, with its
 * keys in source order, and still read back to the same value, while refused text must give an
 * error and no output.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/CompactJson.h"

namespace engine {
namespace {

TEST(CompactJson, DropsTheLayoutAndKeepsEveryValueAsWritten) {
    struct Case {
        std::string source, compact;
    };
    // Numbers are written anew: -0.5e-3 becomes -0.0005 and 1e300 becomes 1e+300, while 2.0 keeps
    // its fraction. The largest unsigned 64-bit integer must keep its digits, which a double would
    // round.
    const Case cases[] = {
        {"{\n  \"b\": [1, 2.0, -0.5e-3],\n  \"a\": {\"x\" :\ttrue, \"y\": null}\n}\n",
         R"({"b":[1,2.0,-0.0005],"a":{"x":true,"y":null}})"},
        // Spaces inside strings and escapes are text, not layout.
        {R"([" a  b ", "tab\there", "\"q\"", "\u00e9\n"])",
         "[\" a  b \",\"tab\\there\",\"\\\"q\\\"\",\"\xC3\xA9\\n\"]"},
        {"  0.1 ", "0.1"},
        {"[18446744073709551615, -9223372036854775808, 1e300]",
         "[18446744073709551615,-9223372036854775808,1e+300]"},
        {"{}", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        CompactJson out = CompactJsonText(c.source, "in.json");
        ASSERT_TRUE(out.ok()) << out.error;
        EXPECT_EQ(out.text, c.compact);
        EXPECT_EQ(ReadJsonText(out.text, "copy").value, ReadJsonText(c.source, "in").value);
    }
}

TEST(CompactJson, RefusesWhatTheReaderRefuses) {
    struct Case {
        std::string source, error;
    };
    // With 300 open brackets, column 257 is the first one beyond 256 levels.
    const Case cases[] = {
        {"{\"a\": 1,\n  \"b\": ]}", "in.json:2:8: JSON syntax error: "},
        {std::string(300, '['), "in.json:1:257: arrays and objects nest deeper"},
        {"[1] [2]", "in.json:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.substr(0, 20));
        CompactJson out = CompactJsonText(c.source, "in.json");
        EXPECT_FALSE(out.ok());
        // Searching backwards from position 0 can only match a prefix, so the wording after it is
        // left open.
        EXPECT_EQ(out.error.rfind(c.error, 0), 0u) << out.error;
        EXPECT_TRUE(out.text.empty());
    }
}

}  // namespace
}  // namespace engine
