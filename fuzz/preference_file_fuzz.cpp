// libFuzzer target: any bytes read as a preference file must be refused with
// a reason or decode to values that encode and decode back to themselves.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/store/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::DecodedPreferences decoded = engine::DecodePreferences(text);
    if (!decoded.ok) {
        if (decoded.problem.empty() || decoded.problem.size() > 200) __builtin_trap();
        return 0;
    }
    engine::DecodedPreferences again =
        engine::DecodePreferences(engine::EncodePreferences(decoded.values));
    if (!again.ok || again.values.size() != decoded.values.size()) __builtin_trap();
    for (const auto& [key, value] : decoded.values) {
        const auto& copy = again.values.at(key);
        if (copy.index() != value.index()) __builtin_trap();
        if (const float* f = std::get_if<float>(&value)) {
            if (!std::isfinite(*f) ||
                std::bit_cast<uint32_t>(*f) != std::bit_cast<uint32_t>(std::get<float>(copy)))
                __builtin_trap();
        } else if (copy != value) {
            __builtin_trap();
        }
    }
    return 0;
}
