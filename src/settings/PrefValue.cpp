/*
 * Converts between the six basic types a PrefValue can hold. ConvertPrefValue visits the variant
 * and passes the held value to Convert, which picks one route at compile time: parsing, rounding,
 * narrowing, formatting or a plain cast. The original variant travels along, so that Fail can name
 * its type and value. The template bodies live only here, so the instantiations at the end supply
 * them to other source files.
 */
#include "settings/PrefValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/StdCompat.h"
#include "run/TextForm.h"

namespace {

// Declared ahead because Fail calls it, while its body needs ToText from further down.
std::string Describe(const PrefValue& value);

[[noreturn]] void Fail(const PrefValue& value, const char* to) {
    throw PrefConversionError("cannot convert " + Describe(value) + " to " + to);
}

// The result points into the caller's text, which must outlive it. Blank-only text gives an empty
// view.
std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\n\r\f\v";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Folds only A to Z, so the outcome does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <class To>
To ParseText(const std::string& text, const PrefValue& original) {
    std::string_view t = Trim(text);
    if constexpr (std::is_same_v<To, bool>) {
        if (EqualsIgnoringCase(t, "true")) return true;
        if (EqualsIgnoringCase(t, "false")) return false;
    } else {
        // Drops one leading plus, so "+5" reads as 5. In "+-5" the plus stays, since removing it
        // would leave a valid -5.
        if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
        To result{};
        auto [end, error] = engine::FromChars(t.data(), t.data() + t.size(), result);
        // The whole text must be used up: for an int, "12abc" and "2.5" both stop after the first
        // digits and fail.
        if (!t.empty() && error == std::errc() && end == t.data() + t.size()) return result;
    }
    Fail(original, PrefTypeName<To>());
}

template <class To, class From>
To ToWhole(From value, const PrefValue& original) {
    if constexpr (std::is_integral_v<From>) {
        // Compares by value before the cast, so an int64 of 5000000000 fails for int instead of
        // wrapping.
        if (std::in_range<To>(value)) return static_cast<To>(value);
    } else {
        // With the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
        double rounded = std::nearbyint(static_cast<double>(value));  // halves to even
        // -min is 2^(bits-1) exactly, the first whole number past max.
        const double low = static_cast<double>(std::numeric_limits<To>::min());
        // The check must precede the cast, which is undefined for values out of range. For int,
        // 2147483647.4 rounds to 2147483647 and passes, while 2147483647.5 rounds to 2147483648
        // and fails. NaN and infinities fail at isfinite.
        if (std::isfinite(rounded) && rounded >= low && rounded < -low)
            return static_cast<To>(rounded);
    }
    Fail(original, PrefTypeName<To>());
}

// Doubles beyond the float range cannot be narrowed (infinities and NaN can).
float ToSingle(double value, const PrefValue& original) {
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        Fail(original, "float");
    return static_cast<float>(value);
}

template <class From>
std::string ToText(const From& value) {
    if constexpr (std::is_same_v<From, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<From, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<From, float>) {
        return TextForm(value);
    } else if constexpr (std::is_same_v<From, double>) {
        char buffer[64];
        auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
        // The characters written have no terminating zero, so the end pointer sets the length.
        return std::string(buffer, result.ptr);
    } else {
        return std::to_string(value);
    }
}

// The order of the branches matters. Text is dealt with before bool and the numbers, because a
// string could not compile in the comparisons and casts below. What reaches the last branch is a
// number going to float or double; large whole numbers may lose digits there, as 16777217 becomes
// 16777216 in a float.
template <class To, class From>
To Convert(const From& value, const PrefValue& original) {
    if constexpr (std::is_same_v<To, From>)
        return value;
    else if constexpr (std::is_same_v<To, std::string>)
        return ToText(value);
    else if constexpr (std::is_same_v<From, std::string>)
        return ParseText<To>(value, original);
    else if constexpr (std::is_same_v<To, bool>)
        return value != 0;
    else if constexpr (std::is_same_v<From, bool>)
        return value ? To(1) : To(0);
    else if constexpr (std::is_integral_v<To>)
        return ToWhole<To>(value, original);
    else if constexpr (std::is_same_v<To, float> && std::is_same_v<From, double>)
        return ToSingle(value, original);
    else
        return static_cast<To>(value);
}

std::string Describe(const PrefValue& value) {
    return std::visit(
        [](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            std::string text = ToText(v);
            // Quotes make empty text and surrounding blanks visible in the message.
            if constexpr (std::is_same_v<V, std::string>) text = "\"" + text + "\"";
            return std::string(PrefTypeName<V>()) + " " + text;
        },
        value);
}

}  // namespace

template <PrefBasicValue To>
To ConvertPrefValue(const PrefValue& value) {
    return std::visit([&](const auto& v) { return Convert<To>(v, value); }, value);
}

template <PrefBasicValue T>
const char* PrefTypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    if constexpr (std::is_same_v<T, int>) return "int";
    if constexpr (std::is_same_v<T, std::int64_t>) return "int64";
    if constexpr (std::is_same_v<T, float>) return "float";
    if constexpr (std::is_same_v<T, double>) return "double";
    if constexpr (std::is_same_v<T, std::string>) return "string";
}

#define FF_PREF_VALUE_TYPE(T)                         \
    template T ConvertPrefValue<T>(const PrefValue&); \
    template const char* PrefTypeName<T>();
// One line for each alternative of PrefValue; a type without its line would fail to link where
// other files use it.
FF_PREF_VALUE_TYPE(bool)
FF_PREF_VALUE_TYPE(int)
FF_PREF_VALUE_TYPE(std::int64_t)
FF_PREF_VALUE_TYPE(float)
FF_PREF_VALUE_TYPE(double)
FF_PREF_VALUE_TYPE(std::string)
#undef FF_PREF_VALUE_TYPE
