#include "run/TextForm.h"

#include <charconv>
#include <cmath>

std::string TextForm(float value) {
    char buffer[64];
    // Whole numbers in fixed notation so that large scores do not turn into "1e+06".
    bool whole = std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15f;
    auto result =
        whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
