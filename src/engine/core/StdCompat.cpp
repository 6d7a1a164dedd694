#include "engine/core/StdCompat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine::detail {

namespace {

// A finite, non-zero value as decimal digits: value = ±d.ddd × 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

template <class T>
T Parse(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

// Digits as the C library prints them with `%.*e`, which rounds exactly.
template <class T>
Decimal Printed(T value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    Decimal d;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

std::string Scientific(const Decimal& d) {
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    int e = d.exponent < 0 ? -d.exponent : d.exponent;
    text += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) text += '0';
    return text + std::to_string(e);
}

template <class T>
T ReadBack(const Decimal& d) {
    return Parse<T>(Scientific(d).c_str(), nullptr);
}

void TrimZeros(Decimal& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// The neighbour one unit in the last place further from zero; a carry out of the
// first digit moves the exponent (9.99 -> 10.0).
Decimal Larger(Decimal d) {
    size_t i = d.digits.size();
    for (; i > 0 && d.digits[i - 1] == '9'; --i) d.digits[i - 1] = '0';
    if (i > 0) {
        ++d.digits[i - 1];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

// The neighbour one unit in the last place nearer to zero; below a power of ten
// the places are a tenth as wide (1.00 -> 9.99e-1).
Decimal Smaller(Decimal d) {
    if (d.digits.find_first_not_of('0', 1) == std::string::npos && d.digits[0] == '1') {
        d.digits.assign(d.digits.size(), '9');
        --d.exponent;
        return d;
    }
    size_t i = d.digits.size();
    for (; d.digits[i - 1] == '0'; --i) d.digits[i - 1] = '9';
    --d.digits[i - 1];
    return d;
}

// The decimal of n digits that reads back as value, the nearest one on a choice.
// Of all decimals with n digits the printed one is the nearest (ties to even);
// if it does not read back, only its neighbour on the other side of the value can.
template <class T>
bool ReadsBackWith(T value, int n, Decimal& out) {
    Decimal nearest = Printed(value, n);
    const std::string text = Scientific(nearest);
    if (Parse<T>(text.c_str(), nullptr) == value) {
        out = nearest;
        return true;
    }
    // Read back in double, a float's neighbour still falls on its side of the value.
    bool beyond = std::fabs(std::strtod(text.c_str(), nullptr)) > std::fabs(double(value));
    Decimal other = beyond ? Smaller(nearest) : Larger(nearest);
    if (Parse<T>(Scientific(other).c_str(), nullptr) != value) return false;
    out = other;
    return true;
}

// Fewest digits that read back as value. A decimal that reads back with n digits
// does with n + 1 too, so the count is searched by halving; max_digits10 always fit.
template <class T>
Decimal Shortest(T value) {
    int low = 1, high = std::numeric_limits<T>::max_digits10;
    Decimal best = Printed(value, high);
    while (low < high) {
        int mid = (low + high) / 2;
        if (ReadsBackWith(value, mid, best))
            high = mid;
        else
            low = mid + 1;
    }
    TrimZeros(best);
    return best;
}

template <class T>
std::string Fixed(const Decimal& d, T value) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        // A whole number: its exact digits are as short as the rounded ones and nearer.
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    std::string text = d.negative ? "-" : "";
    if (d.exponent >= 0) {
        text += d.digits.substr(0, static_cast<size_t>(d.exponent) + 1);
        text += "." + d.digits.substr(static_cast<size_t>(d.exponent) + 1);
    } else {
        text += "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return text;
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class T>
std::to_chars_result Write(char* first, char* last, T value, bool fixedOnly) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    if (value == 0) return Put(first, last, std::signbit(value) ? "-0" : "0");
    Decimal d = Shortest(value);
    std::string fixed = Fixed(d, value);
    if (fixedOnly) return Put(first, last, fixed);
    std::string scientific = Scientific(d);
    return Put(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

bool StartsWithNoCase(const char* text, const char* word) {
    for (; *word; ++text, ++word)
        if ((*text | 0x20) != *word) return false;
    return true;
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const std::string text(first, last);
    const char* start = text.c_str();
    const char* number = start + (*start == '-' ? 1 : 0);
    // strtod also skips spaces, takes '+' and reads hexadecimal; from_chars does not.
    bool digitsFirst = (*number >= '0' && *number <= '9') || *number == '.';
    if (!digitsFirst && !StartsWithNoCase(number, "inf") && !StartsWithNoCase(number, "nan"))
        return {first, std::errc::invalid_argument};
    if (number[0] == '0' && (number[1] | 0x20) == 'x') {
        value = *start == '-' ? -T(0) : T(0);
        return {first + (number - start) + 1, std::errc()};
    }
    char* end = nullptr;
    T result = Parse<T>(start, &end);
    if (end == start) return {first, std::errc::invalid_argument};
    const std::from_chars_result done{first + (end - start), std::errc()};
    if (digitsFirst) {
        if (std::isinf(result)) return {done.ptr, std::errc::result_out_of_range};
        if (result == 0) {
            for (const char* c = number; c < end && (*c | 0x20) != 'e'; ++c)
                if (*c >= '1' && *c <= '9') return {done.ptr, std::errc::result_out_of_range};
        }
    }
    // musl's strtod drops the sign of a NaN; from_chars keeps it.
    if (std::isnan(result)) result = std::copysign(result, *start == '-' ? T(-1) : T(1));
    value = result;
    return done;
}

}  // namespace

std::to_chars_result ShortestToChars(char* first, char* last, float value) {
    return Write(first, last, value, false);
}
std::to_chars_result ShortestToChars(char* first, char* last, double value) {
    return Write(first, last, value, false);
}
std::to_chars_result ShortestFixedToChars(char* first, char* last, float value) {
    return Write(first, last, value, true);
}
std::to_chars_result ShortestFixedToChars(char* first, char* last, double value) {
    return Write(first, last, value, true);
}
std::from_chars_result TextFromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}
std::from_chars_result TextFromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

}  // namespace engine::detail
