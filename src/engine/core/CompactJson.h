#pragma once
// A JSON document without its layout: the same value in far fewer bytes, for
// the files a build ships (people edit the laid-out source; the game reads
// the compact copy through the same bounded reader).

#include <string>
#include <string_view>

#include "engine/core/JsonReader.h"

namespace engine {

struct CompactJson {
    std::string text;
    std::string error;  // why the source was refused, as the reader words it; empty when made
    bool ok() const { return error.empty(); }
};

// source without its layout, keys in their order. Refused when source is not JSON
// within the limits, or (a fault of ours) when the copy does not read back as
// the same value; name stands for the source in messages.
CompactJson CompactJsonText(std::string_view source, std::string_view name,
                            const InputLimits& limits = {});

}  // namespace engine
