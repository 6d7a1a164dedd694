// The fallbacks for std::to_chars / std::from_chars on floating point give the
// same characters and errors as the standard library where it has them. The
// known answers run on every build (the web build uses the fallbacks for real);
// the comparison on many values runs where the standard functions exist.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/StdCompat.h"

namespace {

using engine::detail::ShortestFixedToChars;
using engine::detail::ShortestToChars;
using engine::detail::TextFromChars;

// The longest fixed texts of doubles need about 330 characters, so 1024 is ample. The writers add
// no terminator; r.ptr marks the end of the text.
template <class T, class Write>
std::string Text(T value, Write write) {
    char buffer[1024];
    auto r = write(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

template <class T>
std::string Shortest(T value) {
    // The lambda is needed because ShortestToChars on its own names no single function that Text
    // could deduce a type from.
    return Text(value, [](char* f, char* l, T v) { return ShortestToChars(f, l, v); });
}
template <class T>
std::string ShortestFixed(T value) {
    return Text(value, [](char* f, char* l, T v) { return ShortestFixedToChars(f, l, v); });
}

// The unsigned integer as wide as T, so that a value's bits can be compared and printed.
template <class T>
using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;

// Same bits, or both NaN of the same sign (payloads are not kept by every library).
template <class T>
bool SameValue(T a, T b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
    return engine::BitCast<Bits<T>>(a) == engine::BitCast<Bits<T>>(b);
}

TEST(StdCompat, FloatTextKnownAnswers) {
    struct Case {
        float value;
        const char* shortest;
        const char* fixed;
    };
    const float kNan = std::numeric_limits<float>::quiet_NaN();
    // The shortest form takes plain digits unless scientific notation is strictly shorter. 1e4f
    // gives "10000" because "1e+04" is just as long, while 1e5f gives "1e+05", one character less
    // than "100000". In the same way 0.001 stays plain and 1e-5f does not.
    const Case cases[] = {
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {0.1f, "0.1", "0.1"},
        {65.0f, "65", "65"},
        {-2.5f, "-2.5", "-2.5"},
        {1e-5f, "1e-05", "0.00001"},
        {1e-3f, "0.001", "0.001"},
        {1234e-7f, "0.0001234", "0.0001234"},
        {1e4f, "10000", "10000"},
        {1e5f, "1e+05", "100000"},
        {123456792.0f, "123456792", "123456792"},  // fixed digits are the exact whole number
        {1e10f, "1e+10", "10000000000"},
        {1e11f, "1e+11", "99999997952"},
        {3.4e38f, "3.4e+38", "339999995214436424907732413799364296704"},
        {std::numeric_limits<float>::denorm_min(), "1e-45",
         "0.000000000000000000000000000000000000000000001"},
        {std::numeric_limits<float>::infinity(), "inf", "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf", "-inf"},
        {kNan, "nan", "nan"},
        {-kNan, "-nan", "-nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(Shortest(c.value), c.shortest);
        EXPECT_EQ(ShortestFixed(c.value), c.fixed);
        // The longest text here is the fixed form of the smallest float, 47 characters.
        char buffer[64];
        // The public functions must give the same text as the fallbacks, whichever implementation
        // the build picks.
        auto r = engine::ToChars(buffer, buffer + sizeof buffer, c.value);
        EXPECT_EQ(std::string(buffer, r.ptr), c.shortest);
        r = engine::ToCharsFixed(buffer, buffer + sizeof buffer, c.value);
        EXPECT_EQ(std::string(buffer, r.ptr), c.fixed);
    }
    EXPECT_EQ(Shortest(0.1), "0.1");
    EXPECT_EQ(Shortest(1e23), "1e+23");
    // The double nearest to 1e23 lies a little below it. The fixed form writes out that exact
    // whole number, while the shortest form needs just enough digits to read back the same double.
    EXPECT_EQ(ShortestFixed(1e23), "99999999999999991611392");
    EXPECT_EQ(Shortest(5e-324), "5e-324");
    EXPECT_EQ(Shortest(1.7976931348623157e308), "1.7976931348623157e+308");
}

TEST(StdCompat, TextThatDoesNotFitIsRefused) {
    char buffer[3];
    // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
    // its own type and the braced list could not be deduced.
    for (auto write : {+[](char*f, char*l) { return ShortestToChars(f, l, 12345.5f); },
                       +[](char*f, char*l) { return ShortestFixedToChars(f, l, 1e10f); },
                       +[](char*f, char*l) { return ShortestToChars(f, l, -0.0001); },
                       +[](char*f, char*l) { return ShortestToChars(f, l, -HUGE_VALF); }}) {
        auto r = write(buffer, buffer + sizeof buffer);
        EXPECT_EQ(r.ec, std::errc::value_too_large);
        // On failure the pointer is the end of the buffer, as with std::to_chars. Even "-inf"
        // fails here, being one character too long.
        EXPECT_EQ(r.ptr, buffer + sizeof buffer);
    }
}

struct ReadCase {
    const char* text;
    std::errc error;
    // Counts the characters taken from the start of the text. It is 0 when nothing could be read,
    // but the length of the whole number when that number is out of range, such as 5 for "1e309".
    int used;
    double value;  // as read into a double; the float reads agree where noted
};

// Known answers for both precisions: what is taken, what is left, what is refused.
const ReadCase kReads[] = {
    {"1.5", std::errc(), 3, 1.5},
    {"-.5", std::errc(), 3, -0.5},
    {"1.", std::errc(), 2, 1},
    {"1e", std::errc(), 1, 1},
    {"1e+", std::errc(), 1, 1},
    {"5e-1x", std::errc(), 4, 0.5},
    {"1.5e+0003", std::errc(), 9, 1500},
    {"0x10", std::errc(), 1, 0},
    {"-0x10", std::errc(), 2, -0.0},
    {"0.000e-9999", std::errc(), 11, 0},
    {"-0", std::errc(), 2, -0.0},
    {"infinityx", std::errc(), 8, HUGE_VAL},
    {"-inF", std::errc(), 4, -HUGE_VAL},
    {"infin", std::errc(), 3, HUGE_VAL},
    {"nAn", std::errc(), 3, NAN},
    {"nan(abc)", std::errc(), 8, NAN},
    {"-nan", std::errc(), 4, -NAN},
    {"", std::errc::invalid_argument, 0, 0},
    {"+1", std::errc::invalid_argument, 0, 0},
    {" 1", std::errc::invalid_argument, 0, 0},
    {".", std::errc::invalid_argument, 0, 0},
    {"-", std::errc::invalid_argument, 0, 0},
    {"e5", std::errc::invalid_argument, 0, 0},
    {".e1", std::errc::invalid_argument, 0, 0},
    {"--1", std::errc::invalid_argument, 0, 0},
    {"1e309", std::errc::result_out_of_range, 5, 0},
    {"-1e400", std::errc::result_out_of_range, 6, 0},
    {"2e-324", std::errc::result_out_of_range, 6, 0},
};

TEST(StdCompat, ReadsKnownAnswers) {
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.text);
        const char* end = c.text + std::char_traits<char>::length(c.text);
        for (bool fallback : {true, false}) {
            // The start value of -7 is the result of no case in the table, so an error that still
            // wrote to d would be noticed.
            double d = -7;
            auto r = fallback ? TextFromChars(c.text, end, d) : engine::FromChars(c.text, end, d);
            EXPECT_EQ(r.ec, c.error);
            // Reading stops at the last character that completes a number: "1e+" yields 1 with one
            // character used, "0x10" stops before the x, and "infin" counts as "inf".
            EXPECT_EQ(r.ptr - c.text, c.used);
            EXPECT_TRUE(SameValue(d, c.error == std::errc() ? c.value : -7.0)) << d;
        }
    }
    // Floats overflow and underflow sooner; the value is kept on an error.
    for (const char* text : {"1e39", "-1e39", "1e-50", "7e-46"}) {
        float f = -7;
        auto r = TextFromChars(text, text + std::char_traits<char>::length(text), f);
        EXPECT_EQ(r.ec, std::errc::result_out_of_range) << text;
        EXPECT_EQ(f, -7.0f) << text;
    }
    // The smallest float is about 1.4e-45, and half of it is about 7.006e-46. 7e-46 lies just
    // under that half and would round to zero, so it is refused above, while 1e-45 rounds up to
    // the smallest float and is accepted.
    float tiny = 0;
    const char kTiny[] = "1e-45";
    EXPECT_EQ(TextFromChars(kTiny, kTiny + 5, tiny).ec, std::errc());
    EXPECT_EQ(tiny, std::numeric_limits<float>::denorm_min());
}

#if defined(__cpp_lib_to_chars)

template <class T>
std::string BitsText(T value) {
    // Prints the raw bits, since the decimal text is the very thing under test and NaNs would look
    // alike.
    return "bits " + std::to_string(engine::BitCast<Bits<T>>(value));
}

// Checks both text forms against the standard library, then reads the fixed text back through both
// readers. The ASSERT macros return from this function only, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to end their loops as well.
template <class T>
void ExpectSameAsStd(T value) {
    char expected[1024];
    auto r = std::to_chars(expected, expected + sizeof expected, value);
    ASSERT_EQ(Shortest(value), std::string(expected, r.ptr)) << BitsText(value);
    r = std::to_chars(expected, expected + sizeof expected, value, std::chars_format::fixed);
    const std::string fixed(expected, r.ptr);
    ASSERT_EQ(ShortestFixed(value), fixed) << BitsText(value);
    // Equal start values keep the comparison fair when a read fails and leaves its target alone.
    T back = -7, stdBack = -7;
    auto a = TextFromChars(fixed.data(), fixed.data() + fixed.size(), back);
    auto b = std::from_chars(fixed.data(), fixed.data() + fixed.size(), stdBack);
    ASSERT_TRUE(a.ec == b.ec && a.ptr == b.ptr && SameValue(back, stdBack)) << fixed;
}

std::vector<float> EdgeFloats() {
    std::vector<float> out;
    // Adds the value and its two neighbours, because rounding mistakes tend to show right beside a
    // boundary.
    auto around = [&out](float f) {
        out.push_back(f);
        out.push_back(std::nextafter(f, 0.0f));
        out.push_back(std::nextafter(f, std::numeric_limits<float>::infinity()));
    };
    for (int e = -45; e <= 38; ++e) around(std::pow(10.0f, static_cast<float>(e)));
    // Covers the powers of two from the smallest subnormal, 2^-149, to the largest finite one,
    // 2^127. At most of them the gap to the next float below is half the gap above, so the range
    // of texts that read back correctly is lopsided.
    for (int e = -149; e <= 127; ++e) around(std::ldexp(1.0f, e));
    // Steps of 1/64 from 0 to 125, all exact in a float.
    for (int i = 0; i <= 8000; ++i) out.push_back(static_cast<float>(i) / 64.0f);
    around(std::numeric_limits<float>::max());
    around(std::numeric_limits<float>::min());
    return out;
}

TEST(StdCompat, FallbackTextMatchesStdOnManyFloats) {
    for (float f : EdgeFloats()) {
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsStd(f));
        // EdgeFloats returns no negative values, so the sign is covered here.
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsStd(-f));
    }
    // The fixed seed repeats the same bit patterns on each run. Random bits spread over the whole
    // exponent range and can also give NaNs and infinities.
    std::mt19937 bits(20240611u);
    for (int i = 0; i < 50000; ++i)
        ASSERT_NO_FATAL_FAILURE(
            ExpectSameAsStd(engine::BitCast<float>(static_cast<uint32_t>(bits()))));
}

TEST(StdCompat, FallbackTextMatchesStdOnManyDoubles) {
    std::mt19937_64 bits(20240611u);
    for (int i = 0; i < 10000; ++i)
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsStd(engine::BitCast<double>(bits())));
    std::uniform_real_distribution<double> scores(0, 1e7);
    // Gives values with about two decimals, from 0 to 100000, which random bit patterns would
    // hardly ever produce.
    for (int i = 0; i < 10000; ++i)
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsStd(std::round(scores(bits)) / 100));
}

// Short random texts of number-like characters: same ends, errors and values.
TEST(StdCompat, FallbackReadMatchesStdOnRandomTexts) {
    // The letters allow "inf", "nan", "infinity", "nan(...)" and hex prefixes to turn up beside
    // the numbers. At up to 9 characters, even "infinity" fits with one to spare.
    const std::string alphabet = "0123456789.-+eExXinfatyINF(_) ";
    std::mt19937 random(7u);
    for (int i = 0; i < 300000; ++i) {
        // A length of 0 is possible, so the empty range is tried too.
        std::string text(random() % 10, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        const char* first = text.data();
        const char* last = first + text.size();
        float f = -7, stdF = -7;
        auto a = TextFromChars(first, last, f);
        auto b = std::from_chars(first, last, stdF);
        ASSERT_TRUE(a.ec == b.ec && a.ptr == b.ptr && SameValue(f, stdF)) << '"' << text << '"';
        double d = -7, stdD = -7;
        auto c = TextFromChars(first, last, d);
        auto e = std::from_chars(first, last, stdD);
        ASSERT_TRUE(c.ec == e.ec && c.ptr == e.ptr && SameValue(d, stdD)) << '"' << text << '"';
    }
}

#endif

}  // namespace
