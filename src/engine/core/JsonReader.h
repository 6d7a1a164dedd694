#pragma once
// The one way JSON from outside the program comes in: scene files, preference
// files, settings files and input scripts. Every reading is bounded (a size
// limit and a nesting limit, so no input can exhaust the stack or the memory
// of the code that later walks the value), files are read only when they are
// regular files (a FIFO or a device would block or never end), and every
// refusal says where: "name:line:column: what" for problems in the text,
// "name: what" for problems with the file.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Why an input was refused; None when it was read.
enum class InputProblem {
    None,
    Missing,         // no such file
    NoAccess,        // the file exists but may not be read
    NotRegularFile,  // a folder, FIFO, device or socket
    TooLarge,        // more bytes than the limit allows
    Unreadable,      // the system failed to read it
    Syntax,          // not JSON
    TooDeep,         // arrays and objects nest deeper than the limit
};

struct InputLimits {
    std::size_t maxBytes = 8 * 1024 * 1024;
    // Arrays and objects inside each other; the document itself counts as one level.
    int maxDepth = 256;
};

// A file's bytes, or why they were not read.
struct TextReading {
    std::string text;
    InputProblem problem = InputProblem::None;
    std::string error;    // "path: what", empty when read
    std::string message;  // what was wrong, without the path

    bool ok() const { return problem == InputProblem::None; }
};

template <class Json>
struct BasicJsonReading {
    Json value;
    InputProblem problem = InputProblem::None;
    std::string error;       // the whole message, empty when read
    std::string message;     // what was wrong, without the name and the position
    std::size_t line = 0;    // counted from 1; 0 when the problem has no position
    std::size_t column = 0;  // counted from 1, in bytes

    bool ok() const { return problem == InputProblem::None; }
};
using JsonReading = BasicJsonReading<nlohmann::json>;
// Keeps the order of object keys, for tools that write a document back.
using OrderedJsonReading = BasicJsonReading<nlohmann::ordered_json>;

// The bytes of the regular file at path, at most maxBytes of them.
TextReading ReadTextFile(const std::string& path, std::size_t maxBytes);

// Parses text; name stands for its source in messages.
JsonReading ReadJsonText(std::string_view text, std::string_view name,
                         const InputLimits& limits = {});
OrderedJsonReading ReadOrderedJsonText(std::string_view text, std::string_view name,
                                       const InputLimits& limits = {});
// Reads and parses the file at path.
JsonReading ReadJsonFile(const std::string& path, const InputLimits& limits = {});

// text, or its first maxBytes (cut on a character boundary) followed by "...".
std::string ShortText(std::string_view text, std::size_t maxBytes);

// A value as a message may quote it: scalars as they are (strings cut short),
// arrays and objects by their kind only.
std::string JsonPreview(const nlohmann::json& value);

}  // namespace engine
