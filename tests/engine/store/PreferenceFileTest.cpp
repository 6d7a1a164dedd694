/*
 * Checks the text form of preferences without a store: EncodePreferences turns a map into a
 * document, and DecodePreferences gives back either the values or a problem text. The tests damage
 * a good document in small steps, feed in hand-written wrong ones and replay inputs kept on disk.
 * The rule behind them is that a decoder may refuse a document but must not return values other
 * than those written. Identical decides what counts as the same, and does so more strictly than
 * comparing the maps with ==.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/JsonReader.h"
#include "engine/core/StdCompat.h"
#include "engine/store/PreferenceFile.h"

namespace engine {
namespace {

// Covers an int, floats including the smallest subnormal, and a string whose quotes, backslash,
// newline and control character need escaping, so that damage can also hit escapes.
PreferenceMap Sample() {
    return {
        {"Coins", 42},
        {"bestScore", 1234.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"name", std::string("A \"quoted\" \\ name\n\x01")},
    };
}

// Same keys, types and values; floats compared bit for bit.
bool Identical(const PreferenceMap& a, const PreferenceMap& b) {
    // Equal sizes are needed before the loop, which tests only ia against its end and moves ib
    // along with it.
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        // The variant index is the stored type, so an int 1 and a float 1.0f differ even though
        // the numbers agree.
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        if (const float* f = std::get_if<float>(&ia->second)) {
            if (engine::BitCast<std::uint32_t>(*f) !=
                engine::BitCast<std::uint32_t>(std::get<float>(ib->second))) {
                return false;
            }
        } else if (ia->second != ib->second) {
            return false;
        }
    }
    return true;
}

TEST(PreferenceFile, EveryTruncationAndBitFlipIsRefusedOrHarmless) {
    const PreferenceMap values = Sample();
    const std::string text = EncodePreferences(values);
    // Makes sure the undamaged document decodes, since otherwise the refusals below would prove
    // nothing.
    ASSERT_TRUE(Identical(DecodePreferences(text).values, values));

    for (size_t length = 0; length < text.size(); ++length) {
        DecodedPreferences decoded = DecodePreferences(text.substr(0, length));
        // Dropping the final newline alone leaves a complete document.
        if (decoded.ok) {
            EXPECT_TRUE(Identical(decoded.values, values)) << "length " << length;
        } else {
            EXPECT_FALSE(decoded.problem.empty());
        }
        // Only the cut that loses the last byte may succeed. For a text of 100 bytes, length 99 is
        // accepted and lengths 0 to 98 are refused.
        EXPECT_EQ(decoded.ok, length + 1 == text.size()) << "length " << length;
    }

    int refused = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = text;
            // Flips exactly one bit: bit 5, for example, turns 'a' (0x61) into 'A' (0x41). The
            // cast is there because ^ works on int.
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            DecodedPreferences decoded = DecodePreferences(damaged);
            if (!decoded.ok) {
                ++refused;
                continue;
            }
            // A flip that spells the same document differently (an escape's hex
            // digit in another case) still reads back the same values.
            EXPECT_TRUE(Identical(decoded.values, values)) << "byte " << at << " bit " << bit;
        }
    }
    // More than nine tenths of the flips must be refused, so harmless ones stay rare. A text of
    // 200 bytes gives 1600 flips, of which more than 1440 have to fail.
    EXPECT_GT(refused, static_cast<int>(text.size() * 8 * 9 / 10));
}

TEST(PreferenceFile, RefusesDocumentsThatAreWellFormedButWrong) {
    struct Case {
        std::string text;
        std::string problem;
    };
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    // Each text is wrong in one way and must be refused for that reason. 3000000000 exceeds the
    // int maximum of 2147483647, and "4148000" has seven hex digits where a float's bits need
    // eight (12.5f is 41480000). Entries that are bad in themselves carry a matching checksum,
    // because a mismatch would be reported first and hide the problem under test.
    const Case cases[] = {
        {"", "empty file"},
        {"[1,2]", "no format version"},
        {R"({"format":2,"crc32":"00000000","entries":{}})", "unknown format version 2"},
        {R"({"format":1,"entries":{}})", "no checksum"},
        {R"({"format":1,"crc32":"00000000"})", "no entries"},
        {R"({"format":1,"crc32":"00000000","entries":{}})", "checksum mismatch"},
        // Right checksums over wrong entries.
        {R"({"format":1,"crc32":"264508b8","entries":{"Coins":"1"}})", "bad entry \"Coins\""},
        {R"({"format":1,"crc32":"e501d725","entries":{"Coins":{"int":3000000000}}})",
         "bad entry \"Coins\""},
        {R"({"format":1,"crc32":"5c32f7be","entries":{"f":{"bits":"4148000","float":12.5}}})",
         "bad entry \"f\""},
        // NaN and infinity: a best score that prints as null and can never be beaten.
        {R"({"format":1,"crc32":"41045746","entries":{"f":{"bits":"7fc00000","float":0}}})",
         "bad entry \"f\""},
        {R"({"format":1,"crc32":"9566c7cb","entries":{"f":{"bits":"ff800000","float":0}}})",
         "bad entry \"f\""},
        // Refused before the checksum walks the entries.
        {R"({"format":1,"crc32":"00000000","entries":{"bestScore":)" + deep + "}}",
         "arrays and objects nest deeper than 8 levels"},
        {std::string(2 << 20, '['), "larger than 1048576 bytes"},
        // A long key is quoted cut short.
        {R"({"format":1,"crc32":"042b62d8","entries":{")" + std::string(5000, 'k') +
             R"(":{"int":"1"}}})",
         "bad entry \"" + std::string(40, 'k') + "\"..."},
    };
    for (const Case& c : cases) {
        DecodedPreferences decoded = DecodePreferences(c.text);
        // Only the first 80 characters are shown on failure, since one of the inputs is 2 MB long.
        EXPECT_FALSE(decoded.ok) << c.text.substr(0, 80);
        EXPECT_EQ(decoded.problem, c.problem) << c.text.substr(0, 80);
    }
}

// Every input the file fuzzer keeps must be refused with a short reason or read back whole.
TEST(PreferenceFile, FuzzRegressionsAreRefusedOrRoundTrip) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(FF_SOURCE_DIR) / "tests/fixtures/store/fuzz-regressions")) {
        SCOPED_TRACE(entry.path().string());
        // The read limit of 1 << 20 is 1048576 bytes, the same size above which the decoder
        // refuses a text.
        TextReading file = ReadTextFile(entry.path().string(), 1 << 20);
        ASSERT_TRUE(file.ok()) << file.error;
        DecodedPreferences decoded = DecodePreferences(file.text);
        if (decoded.ok) {
            // Accepted input may be spelled differently from what the encoder writes, so values
            // are compared after another round trip, not the text.
            EXPECT_TRUE(Identical(DecodePreferences(EncodePreferences(decoded.values)).values,
                                  decoded.values));
        } else {
            EXPECT_FALSE(decoded.problem.empty());
            // Problems end up in a log line, so they must stay short however long the input's keys
            // are.
            EXPECT_LT(decoded.problem.size(), 200u);
        }
        ++inputs;
    }
    // An empty folder would otherwise let the test pass without checking anything.
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace engine
