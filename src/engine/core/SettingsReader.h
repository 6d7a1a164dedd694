#pragma once
// Reads the values of a settings file (a JSON object of keys) into typed fields
// with one policy: a missing key keeps the field's default without a word; a
// value of the wrong type or out of its range is refused with a log line that
// names the file and the key, and the default is kept. A file that cannot be
// read (through the one outside-JSON reader, with its limits), or is not a
// JSON object, gives one log line and every default.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonReader.h"

namespace engine {

class SettingsReader {
  public:
    // Reads the file at path.
    static SettingsReader FromFile(const std::string& path);
    // Reads text; name stands for its source in messages.
    static SettingsReader FromText(std::string_view text, std::string name);

    // Every refusal so far, as logged.
    const std::vector<std::string>& Problems() const { return *problems_; }

    void Text(std::string_view key, std::string& out);
    void Flag(std::string_view key, bool& out);
    // A finite number within [min, max].
    void Number(std::string_view key, double& out, double min, double max);
    void Number(std::string_view key, float& out, float min, float max);
    // The object under key, read with the same policy; its keys show as "key.inner".
    SettingsReader Section(std::string_view key);

  private:
    static SettingsReader FromReading(JsonReading reading, std::string name);
    SettingsReader(nlohmann::json doc, std::string name, std::string prefix,
                   std::shared_ptr<std::vector<std::string>> problems);
    const nlohmann::json* Find(std::string_view key) const;
    void Refuse(std::string_view key, std::string_view why, std::string_view fallback);

    nlohmann::json doc_;
    std::string name_;
    std::string prefix_;
    std::shared_ptr<std::vector<std::string>> problems_;
};

}  // namespace engine
