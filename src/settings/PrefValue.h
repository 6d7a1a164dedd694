#pragma once
// The basic value types a preference item can hold or be asked for, and the
// conversions between them.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

// A value or callback that cannot take the type asked for. Raised to the
// caller; whatever was being changed stays as it was.
class PrefConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class T>
concept PrefBasicValue =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;

using PrefValue = std::variant<bool, int, std::int64_t, float, double, std::string>;

// Converts to To: fractions to whole numbers round halves to even, out-of-range
// numbers fail, text is parsed ("12" for integers, "2.5" for fractions,
// "true"/"false" for booleans, surrounding blanks allowed), numbers become their
// default text form and booleans "True"/"False". Throws PrefConversionError.
template <PrefBasicValue To>
To ConvertPrefValue(const PrefValue& value);

// The name of a basic value type, for messages ("int", "float", "string"...).
template <PrefBasicValue T>
const char* PrefTypeName();

// Wraps a basic value as a PrefValue of exactly its own type.
template <PrefBasicValue T>
PrefValue MakePrefValue(const T& value) {
    return PrefValue(std::in_place_type<T>, value);
}
