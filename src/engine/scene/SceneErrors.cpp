#include "engine/scene/SceneErrors.h"

#include <algorithm>

namespace engine {

void SceneErrors::Add(std::string_view where, std::string_view field, std::string_view message) {
    std::string line = file_;
    line.append(": ").append(where).append(": ").append(field).append(": ").append(message);
    lines_.push_back(std::move(line));
}

void SceneErrors::AddSyntax(size_t line, size_t column, std::string_view message) {
    lines_.push_back(file_ + ":" + std::to_string(line) + ":" + std::to_string(column) +
                     ": JSON syntax error: " + std::string(message));
}

namespace {

// The DOM builder, remembering where and why parsing stopped: the parser
// reports number overflows without a position of their own.
struct PositionedParser : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    explicit PositionedParser(nlohmann::json& into) : json_sax_dom_parser(into, false) {}
    template <class Exception>
    bool parse_error(size_t byte, const std::string&, const Exception& ex) {
        failed = true;
        errorByte = byte;
        errorText = ex.what();
        return false;
    }
    bool failed = false;
    size_t errorByte = 0;
    std::string errorText;
};

// nlohmann's texts read "[json.exception.parse_error.101] parse error at line 1,
// column 2: syntax error while ..."; keep only the problem.
std::string_view ParseProblem(std::string_view what) {
    size_t at = what.find("column ");
    if (at != std::string_view::npos) {
        size_t colon = what.find(": ", at);
        if (colon != std::string_view::npos) return what.substr(colon + 2);
    }
    size_t bracket = what.find("] ");
    return bracket == std::string_view::npos ? what : what.substr(bracket + 2);
}

}  // namespace

bool ParseSceneText(std::string_view text, nlohmann::json& out, SceneErrors& errors) {
    nlohmann::json root;
    PositionedParser parser(root);
    nlohmann::json::sax_parse(text.begin(), text.end(), &parser);
    if (!parser.failed) {
        out = std::move(root);
        return true;
    }
    // The byte counts from 1 and points at the last character read.
    size_t offset = std::min(parser.errorByte > 0 ? parser.errorByte - 1 : 0, text.size());
    std::string_view before = text.substr(0, offset);
    size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    size_t lastNewline = before.rfind('\n');
    size_t column = lastNewline == std::string_view::npos ? offset + 1 : offset - lastNewline;
    errors.AddSyntax(line, column, ParseProblem(parser.errorText));
    return false;
}

}  // namespace engine
