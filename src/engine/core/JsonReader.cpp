/*
 * Reads files and JSON text within byte and nesting limits and returns either the value or a
 * worded refusal. ReadJsonFile passes the bytes from ReadTextFile to ReadJsonText, and both JSON
 * variants end in the Parse template. Parse checks the size, lets BoundedParser build the value,
 * then looks at the flags the parser left, since a syntax error raises no exception here. The
 * refusal helpers fill error, which names the source, and message, which does not, from the same
 * words. ShortText and JsonPreview cut long values down for quoting.
 */
#include "engine/core/JsonReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Counts the bytes of the string itself; quotes, escapes and the trailing dots come on top.
constexpr std::size_t kPreviewBytes = 40;

// The largest length up to max that does not split a UTF-8 character of text.
std::size_t CharacterBoundary(std::string_view text, std::size_t max) {
    // UTF-8 continuation bytes have the form 10xxxxxx, which the mask tests. For "aé" (bytes 61 C3
    // A9) and max 2, text[2] is a continuation byte, so max drops to 1 and the whole "é" is left
    // out. At max == text.size() nothing is cut and there is no byte to look at.
    while (max > 0 && max < text.size() && (static_cast<unsigned char>(text[max]) & 0xC0) == 0x80)
        --max;
    return max;
}

template <class Json>
BasicJsonReading<Json> Refuse(InputProblem problem, std::string_view name, std::string message) {
    BasicJsonReading<Json> reading;
    reading.problem = problem;
    reading.error = std::string(name) + ": " + message;
    reading.message = std::move(message);
    return reading;
}

// Line and column (from 1) of the byte at offset.
template <class Json>
BasicJsonReading<Json> RefuseAt(InputProblem problem, std::string_view name, std::string_view text,
                                std::size_t offset, std::string message) {
    // An error at the end of the input is reported just past the last byte; the clamp keeps any
    // larger offset within the text.
    offset = std::min(offset, text.size());
    std::string_view before = text.substr(0, offset);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lastNewline = before.rfind('\n');
    std::size_t column = lastNewline == std::string_view::npos ? offset + 1 : offset - lastNewline;
    BasicJsonReading<Json> reading;
    reading.problem = problem;
    reading.line = line;
    reading.column = column;
    reading.error = std::string(name) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                    ": " + message;
    reading.message = std::move(message);
    return reading;
}

// The value builder of the library, stopping at the first bracket past the
// depth limit and remembering why and where a syntax error stopped it.
template <class Json>
struct BoundedParser : nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    // The false turns off exceptions in the base builder.
    BoundedParser(Json& into, int limit) : Base(into, false), maxDepth(limit) {}

    // These functions hide the base ones rather than override them; they are reached because
    // sax_parse is a template on the parser's own type. Returning false stops the parse before the
    // base opens the level.
    bool start_object(std::size_t size) { return Enter() && Base::start_object(size); }
    bool start_array(std::size_t size) { return Enter() && Base::start_array(size); }
    bool end_object() {
        --depth;
        return Base::end_object();
    }
    bool end_array() {
        --depth;
        return Base::end_array();
    }
    // A template because the library passes more than one exception type, such as out_of_range for
    // a number too large for a double. The exception is only read for its text, not thrown.
    template <class Exception>
    bool parse_error(std::size_t byte, const std::string&, const Exception& ex) {
        syntaxError = true;
        errorByte = byte;
        errorText = ex.what();
        return false;
    }

    bool Enter() {
        // With maxDepth 2, "[[1]]" reaches depth 2 and passes, while the third bracket of "[[["
        // makes 3 and stops. A limit of 0 still lets a bare number or string through.
        if (++depth <= maxDepth) return true;
        tooDeep = true;
        return false;
    }

    int maxDepth;
    int depth = 0;
    bool tooDeep = false;
    bool syntaxError = false;
    std::size_t errorByte = 0;
    std::string errorText;
};

// The library's texts read "[json.exception.parse_error.101] parse error at
// line 1, column 2: syntax error while ..."; keep only the problem.
std::string ParseProblem(std::string_view what) {
    std::size_t at = what.find("column ");
    // Searching for the colon only after "column " skips the position, which RefuseAt works out
    // itself. The example above becomes "syntax error while ...".
    if (at != std::string_view::npos) {
        std::size_t colon = what.find(": ", at);
        if (colon != std::string_view::npos) return std::string(what.substr(colon + 2));
    }
    // Texts without a position, such as a number overflow, lose only the bracketed prefix.
    std::size_t bracket = what.find("] ");
    return std::string(bracket == std::string_view::npos ? what : what.substr(bracket + 2));
}

// The offset of the first bracket that opens a level deeper than maxDepth.
// Called only on text the parser accepted up to that bracket, so strings are
// the only place where brackets do not count.
std::size_t FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts as BoundedParser::Enter does, so both stop at the same bracket. For
            // ["[",[[1]]] and maxDepth 2, the bracket at index 2 is inside a string and does not
            // count; index 5 reaches 2 and index 6 reaches 3, so 6 is returned.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

template <class Json>
BasicJsonReading<Json> Parse(std::string_view text, std::string_view name,
                             const InputLimits& limits) {
    // Checked before any parsing, so oversized text costs no work; a text of exactly maxBytes is
    // accepted.
    if (text.size() > limits.maxBytes) {
        return Refuse<Json>(InputProblem::TooLarge, name,
                            "larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    Json value;
    BoundedParser<Json> parser(value, limits.maxDepth);
    // The result is not needed: each way the parser stops early sets tooDeep or syntaxError,
    // tested below. The parser fills value by reference, and a partly built value is dropped on
    // refusal.
    Json::sax_parse(text.begin(), text.end(), &parser);
    if (parser.tooDeep) {
        return RefuseAt<Json>(
            InputProblem::TooDeep, name, text, FindTooDeep(text, limits.maxDepth),
            "arrays and objects nest deeper than " + std::to_string(limits.maxDepth) + " levels");
    }
    if (parser.syntaxError) {
        // The byte counts from 1 and points at the last character read.
        std::size_t offset = parser.errorByte > 0 ? parser.errorByte - 1 : 0;
        // In "[1,]" the closing bracket is byte 4, so the offset is 3 and the position reads 1:4.
        return RefuseAt<Json>(InputProblem::Syntax, name, text, offset,
                              "JSON syntax error: " + ParseProblem(parser.errorText));
    }
    BasicJsonReading<Json> reading;
    reading.value = std::move(value);
    return reading;
}

TextReading RefuseFile(InputProblem problem, const std::string& path, std::string message) {
    TextReading reading;
    reading.problem = problem;
    reading.error = path + ": " + message;
    reading.message = std::move(message);
    return reading;
}

TextReading RefuseFile(const std::string& path, int error) {
    // Stands for any error not named below, such as a failing device.
    InputProblem problem = InputProblem::Unreadable;
    if (error == ENOENT) problem = InputProblem::Missing;
    if (error == EACCES || error == EPERM) problem = InputProblem::NoAccess;
    return RefuseFile(problem, path,
                      std::string("cannot read the file (") + std::strerror(error) + ")");
}

}  // namespace

TextReading ReadTextFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return RefuseFile(path, errno);
    // Closes the descriptor on every return below. The refusals take errno as an argument, so it
    // is read before close can change it.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info;
    // Asks about the open descriptor, not the path, so the checks concern the same file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return RefuseFile(path, errno);
    if (!S_ISREG(info.st_mode)) {
        return RefuseFile(InputProblem::NotRegularFile, path, "not a regular file");
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return RefuseFile(InputProblem::TooLarge, path, tooLarge);
    }
    TextReading reading;
    // The size has passed the limit by now, so this reserves at most maxBytes.
    reading.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data came; trying again loses nothing.
            if (errno == EINTR) continue;
            return RefuseFile(path, errno);
        }
        // The file may grow while it is read.
        if (reading.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            return RefuseFile(InputProblem::TooLarge, path, tooLarge);
        }
        reading.text.append(buffer, static_cast<std::size_t>(n));
    }
    return reading;
}

JsonReading ReadJsonText(std::string_view text, std::string_view name, const InputLimits& limits) {
    return Parse<nlohmann::json>(text, name, limits);
}

OrderedJsonReading ReadOrderedJsonText(std::string_view text, std::string_view name,
                                       const InputLimits& limits) {
    return Parse<nlohmann::ordered_json>(text, name, limits);
}

JsonReading ReadJsonFile(const std::string& path, const InputLimits& limits) {
    TextReading file = ReadTextFile(path, limits.maxBytes);
    if (!file.ok()) {
        // The text reading is a different type, so its refusal is carried over field by field;
        // line and column stay 0, as the problem lies with the file.
        JsonReading reading;
        reading.problem = file.problem;
        reading.message = std::move(file.message);
        reading.error = std::move(file.error);
        return reading;
    }
    return ReadJsonText(file.text, path, limits);
}

std::string ShortText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // The dots are added after the cut, so the result can be up to three bytes longer than
    // maxBytes.
    return std::string(text.substr(0, CharacterBoundary(text, maxBytes))) + "...";
}

std::string JsonPreview(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::string: {
            // Binds to the string inside value, so a long string is not copied before it is cut.
            std::string_view text = value.get_ref<const std::string&>();
            bool cut = text.size() > kPreviewBytes;
            if (cut) text = text.substr(0, CharacterBoundary(text, kPreviewBytes));
            // Dumping adds quotes and escapes. The replace handler puts a substitute character
            // where bytes are not valid UTF-8, which would otherwise throw while a message is
            // being made. A string of 50 letters shows its first 40 in quotes, then the dots
            // outside them.
            return nlohmann::json(text).dump(-1, ' ', false,
                                             nlohmann::json::error_handler_t::replace) +
                   (cut ? "..." : "");
        }
        default:
            return value.dump();
    }
}

}  // namespace engine
