#pragma once
// The few standard library pieces that not every toolchain we build with has:
// the web's libc++ lacks std::bit_cast and the floating-point overloads of
// std::to_chars / std::from_chars. Where the standard ones exist they are used;
// otherwise the fallbacks below give the same characters and the same errors.

#include <bit>
#include <charconv>
#include <cstring>
#include <system_error>
#include <type_traits>
#include <version>

namespace engine {

namespace detail {

template <class To, class From>
To BitCastByCopy(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// As std::to_chars(first, last, value): the shortest text that reads back as
// value, in fixed or scientific notation, whichever is shorter (fixed on a tie).
std::to_chars_result ShortestToChars(char* first, char* last, float value);
std::to_chars_result ShortestToChars(char* first, char* last, double value);
// As std::to_chars(first, last, value, std::chars_format::fixed).
std::to_chars_result ShortestFixedToChars(char* first, char* last, float value);
std::to_chars_result ShortestFixedToChars(char* first, char* last, double value);
// As std::from_chars(first, last, value) for the general format: no leading
// space or '+', "inf"/"nan" accepted, out_of_range (value kept) for text whose
// value overflows or underflows to zero.
std::from_chars_result TextFromChars(const char* first, const char* last, float& value);
std::from_chars_result TextFromChars(const char* first, const char* last, double& value);

}  // namespace detail

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return detail::BitCastByCopy<To>(from);
#endif
}

// std::to_chars(first, last, value) for floating point.
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    static_assert(std::is_floating_point_v<T>);
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return detail::ShortestToChars(first, last, value);
#endif
}

// std::to_chars(first, last, value, std::chars_format::fixed).
template <class T>
std::to_chars_result ToCharsFixed(char* first, char* last, T value) {
    static_assert(std::is_floating_point_v<T>);
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::fixed);
#else
    return detail::ShortestFixedToChars(first, last, value);
#endif
}

// std::from_chars(first, last, value) in base 10, for integers and floating point alike.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_floating_point_v<T>) {
        return detail::TextFromChars(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
#endif
}

}  // namespace engine
