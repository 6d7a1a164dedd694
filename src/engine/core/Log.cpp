/*
 * Sends each log line to stderr when echo is on, then to the registered listeners in the order
 * they were added. All of this state sits in one sink, built on first use, which LogListener and
 * LogCapture join on construction and leave by id on destruction. Building text from a pattern
 * does not touch the sink, so it also works without logging.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
struct Sink {
    std::vector<std::pair<int, Log::Listener>> listeners;
    // Ids count up from 1, so the -1 in LogListener can mean not registered.
    int nextId = 1;
    bool echo = false;
};
Sink& GetSink() {
    static Sink sink;
    return sink;
}
}  // namespace

void Log::Write(std::string_view line) {
    Sink& sink = GetSink();
    // A string_view need not end in a zero byte, so the precision bounds what is printed.
    if (sink.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    for (auto& [id, listener] : sink.listeners) listener(line);
}

void Log::Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    // A reused buffer: log lines written during play allocate nothing once it has grown.
    thread_local std::string line;
    FormatInto(line, pattern, args);
    Write(line);
}

void Log::SetEcho(bool on) {
    GetSink().echo = on;
}

int Log::AddListener(Listener listener) {
    Sink& sink = GetSink();
    int id = sink.nextId++;
    sink.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& l = GetSink().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}

LogListener::LogListener(Log::Listener listener) {
    // Calling an empty std::function throws, so it is not registered and id_ stays -1.
    if (listener) id_ = Log::AddListener(std::move(listener));
}

LogListener::~LogListener() {
    if (id_ >= 0) Log::RemoveListener(id_);
}

LogCapture::LogCapture() {
    // Stores a copy, since the view may point into the buffer that Format reuses for its next
    // line.
    id_ = Log::AddListener([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

bool LogCapture::Contains(std::string_view line) const {
    return Count(line) > 0;
}

int LogCapture::Count(std::string_view line) const {
    // Compares whole lines, not substrings.
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    FormatInto(out, pattern, args);
    return out;
}

void FormatInto(std::string& out, std::string_view pattern,
                std::initializer_list<std::string_view> args) {
    out.clear();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            // Rejects "{}", whose empty digits would pass all_of and read as index 0.
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                bool numeric = std::all_of(digits.begin(), digits.end(),
                                           [](char c) { return c >= '0' && c <= '9'; });
                if (numeric) {
                    size_t index = 0;
                    for (char d : digits) index = index * 10 + size_t(d - '0');
                    // An index without an argument stays as text: "{0}/{1}" with only "hp" gives
                    // "hp/{1}".
                    if (index < args.size()) {
                        out += *(args.begin() + index);
                        // The loop's ++i then steps past the brace; inserted text is not scanned
                        // for placeholders.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
}

}  // namespace engine
