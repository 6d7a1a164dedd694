/*
 * Exercises the conversion function between the basic preference types, one call per rule:
 * rounding, parsing, truth values and text forms, then the inputs that must raise. Two small
 * templates wrap the check and print the source alternative and target type on failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "settings/PrefValue.h"

namespace {

template <PrefBasicValue To>
void ExpectConverts(const PrefValue& from, const To& expected) {
    // The literal at the call picks the variant's alternative: 2.5f arrives as a float, 2.6 as a
    // double and 3 as an int.
    EXPECT_EQ(ConvertPrefValue<To>(from), expected)
        << "from index " << from.index() << " to " << PrefTypeName<To>();
}

template <PrefBasicValue To>
void ExpectFails(const PrefValue& from) {
    EXPECT_THROW(ConvertPrefValue<To>(from), PrefConversionError)
        << "from index " << from.index() << " to " << PrefTypeName<To>();
}

TEST(PrefValueTest, ConvertsBetweenTheBasicValueTypes) {
    // Fractions to whole numbers: nearest, halves to even.
    ExpectConverts<int>(2.5f, 2);
    ExpectConverts<int>(3.5f, 4);
    // Half way between -1 and 0, so the even neighbour 0 wins.
    ExpectConverts<int>(-0.5f, 0);
    ExpectConverts<int>(2.6, 3);
    ExpectConverts<std::int64_t>(1e12, std::int64_t{1000000000000});
    // Text is parsed as a number of the wanted kind.
    ExpectConverts<int>(std::string("-42"), -42);
    ExpectConverts<int>(std::string("+8"), 8);
    ExpectConverts<float>(std::string(" 2.5\n"), 2.5f);
    ExpectConverts<double>(std::string("1e3"), 1000.0);
    ExpectConverts<bool>(std::string("True"), true);
    ExpectConverts<bool>(std::string("false"), false);
    // Numbers and booleans.
    ExpectConverts<float>(3, 3.0f);
    ExpectConverts<bool>(0, false);
    ExpectConverts<bool>(-2.0f, true);
    ExpectConverts<int>(true, 1);
    // Default text forms.
    ExpectConverts<std::string>(100.0f, std::string("100"));
    // The float nearest to 99.4 is about 99.4000015; the text must be the short form and not those
    // digits.
    ExpectConverts<std::string>(99.4f, std::string("99.4"));
    ExpectConverts<std::string>(-7, std::string("-7"));
    ExpectConverts<std::string>(true, std::string("True"));
}

TEST(PrefValueTest, ImpossibleConversionsRaise) {
    ExpectFails<int>(std::string("abc"));
    ExpectFails<int>(std::string("2.5"));  // not an integer text
    ExpectFails<int>(std::string(""));
    // The whole text has to be a number; leading digits are not enough.
    ExpectFails<int>(std::string("12abc"));
    ExpectFails<float>(std::string("two"));
    // Numbers convert to bool, but a numeral in text does not.
    ExpectFails<bool>(std::string("1"));
    // Beyond the int limit of 2147483647: overflow raises and is neither wrapped nor clamped.
    ExpectFails<int>(std::string("99999999999"));
    ExpectFails<int>(std::numeric_limits<float>::quiet_NaN());
    ExpectFails<int>(std::numeric_limits<double>::infinity());
    ExpectFails<int>(3e9);
    ExpectFails<int>(std::int64_t{1} << 40);
    // The 64-bit limit is about 9.2e18.
    ExpectFails<std::int64_t>(1e19);
    // Beyond the float range of about 3.4e38, it raises instead of becoming infinity.
    ExpectFails<float>(1e300);
}

}  // namespace
