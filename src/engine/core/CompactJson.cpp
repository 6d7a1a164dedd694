#include "engine/core/CompactJson.h"

namespace engine {

CompactJson CompactJsonText(std::string_view source, std::string_view name,
                            const InputLimits& limits) {
    CompactJson out;
    OrderedJsonReading ordered = ReadOrderedJsonText(source, name, limits);
    if (!ordered.ok()) {
        out.error = ordered.error;
        return out;
    }
    // The reader refused any string that is not UTF-8, so the dump cannot fail.
    std::string text = ordered.value.dump();
    JsonReading original = ReadJsonText(source, name, limits);
    JsonReading copy = ReadJsonText(text, name, limits);
    if (!copy.ok() || copy.value != original.value) {
        out.error = std::string(name) + ": the compact copy does not read back as the same value";
        return out;
    }
    out.text = std::move(text);
    return out;
}

}  // namespace engine
