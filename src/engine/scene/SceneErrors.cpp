#include "engine/scene/SceneErrors.h"

#include "engine/core/JsonReader.h"

namespace engine {

void SceneErrors::Add(std::string_view where, std::string_view field, std::string_view message) {
    std::string line = file_;
    line.append(": ").append(where).append(": ").append(field).append(": ").append(message);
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
