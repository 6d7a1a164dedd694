#pragma once
// Problems found in a scene file, each as one line that names the file, the
// place (object path, "sprites/<name>" or "scene") and the field:
//   "level.json: Canvas/Score: Text.color: expected an array of 4 numbers"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneErrors {
  public:
    explicit SceneErrors(std::string file) : file_(std::move(file)) {}

    static constexpr size_t kMaxPlaceBytes = 200;
    static constexpr size_t kMaxMessageBytes = 300;

    // Records "file: where: field: message", each part cut short where it is long.
    void Add(std::string_view where, std::string_view field, std::string_view message);
    // Records a line that already names the file.
    void AddLine(std::string line) { lines_.push_back(std::move(line)); }
    const std::string& File() const { return file_; }

    bool Empty() const { return lines_.empty(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    std::vector<std::string> Take() { return std::move(lines_); }

  private:
    std::string file_;
    std::vector<std::string> lines_;
};

// Parses scene text into out; a refusal (syntax, size, nesting) is recorded with its position.
bool ParseSceneText(std::string_view text, nlohmann::json& out, SceneErrors& errors);

}  // namespace engine
