#include "engine/scene/SceneErrors.h"

#include "engine/core/JsonReader.h"

namespace engine {

// Paths, keys and messages carry names from the file: each is cut short, so
// that no file can make a message as large as itself.
void SceneErrors::Add(std::string_view where, std::string_view field, std::string_view message) {
    std::string line = file_;
    line.append(": ").append(ShortText(where, kMaxPlaceBytes));
    line.append(": ").append(ShortText(field, kMaxPlaceBytes));
    line.append(": ").append(ShortText(message, kMaxMessageBytes));
    lines_.push_back(std::move(line));
}

bool ParseSceneText(std::string_view text, nlohmann::json& out, SceneErrors& errors) {
    JsonReading reading = ReadJsonText(text, errors.File());
    if (!reading.ok()) {
        errors.AddLine(std::move(reading.error));
        return false;
    }
    out = std::move(reading.value);
    return true;
}

}  // namespace engine
