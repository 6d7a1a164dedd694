#pragma once
// The debug log: one process-wide sink. Front ends echo it to stderr; tests
// capture lines and assert on exact texts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    using Listener = std::function<void(std::string_view)>;

    // Writes one line to every listener (and to stderr when echo is on).
    static void Write(std::string_view line);
    // Formats "{0}", "{1}"... placeholders with the given texts, then writes.
    static void Format(std::string_view pattern, std::initializer_list<std::string_view> args);
    static void SetEcho(bool on);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Hands every line written while it lives to a listener; an empty listener hears nothing.
class LogListener {
  public:
    explicit LogListener(Log::Listener listener);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

  private:
    int id_ = -1;
};

// Collects every line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view line) const;
    int Count(std::string_view line) const;
    void Clear() { lines_.clear(); }

  private:
    int id_;
    std::vector<std::string> lines_;
};

// Replaces "{0}", "{1}"... in pattern by the given texts.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);
// The same into out (its capacity is kept).
void FormatInto(std::string& out, std::string_view pattern,
                std::initializer_list<std::string_view> args);

}  // namespace engine
