#pragma once
// Sends the process's standard error to nowhere for the life of the object.
// Some system libraries SDL loads (ALSA without a sound card) print a screenful
// of their own errors before SDL reports one; SDL's message is all we keep.

namespace backends::sdl {

class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;  // the real standard error, while it is silenced
};

}  // namespace backends::sdl
