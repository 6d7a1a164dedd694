#pragma once
// The debug log of a command-line run: never echoed to the terminal as it is;
// with --log every line goes to the error stream, for as long as this lives.

#include <ostream>

#include "engine/core/Log.h"

class CommandLog {
  public:
    CommandLog(bool log, std::ostream& err)
        : listener_(
              log ? engine::Log::Listener([&err](std::string_view line) { err << line << '\n'; })
                  : nullptr) {
        engine::Log::SetEcho(false);
    }

  private:
    engine::LogListener listener_;
};
