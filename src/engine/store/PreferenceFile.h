#pragma once
// The text form of a preference store: a small JSON document with a format
// version and a checksum of its entries, so that a truncated or damaged copy
// is recognised instead of being read as an empty or partial store.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/store/PreferenceStore.h"

namespace engine {

// A store holds a handful of short entries; a file far larger is damage.
inline constexpr std::size_t kMaxPreferenceFileBytes = 1024 * 1024;

struct DecodedPreferences {
    bool ok = false;
    PreferenceMap values;
    std::string problem;  // why the text was refused, when not ok
};

// The document for the given values.
std::string EncodePreferences(const PreferenceMap& values);
// The values of a document, or why it cannot be trusted (NaN and infinite floats included).
DecodedPreferences DecodePreferences(std::string_view text);

}  // namespace engine
