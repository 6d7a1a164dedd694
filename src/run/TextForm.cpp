#include "run/TextForm.h"

#include <cmath>

#include "engine/core/StdCompat.h"

std::string TextForm(float value) {
    char buffer[64];
    // Whole numbers in fixed notation so that large scores do not turn into "1e+06".
    bool whole = std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15f;
    auto result = whole ? engine::ToCharsFixed(buffer, buffer + sizeof buffer, value)
                        : engine::ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
