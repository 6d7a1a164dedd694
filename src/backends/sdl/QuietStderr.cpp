/*
 * Points the standard error descriptor at /dev/null and keeps a duplicate to put back; if any step
 * fails, the original stays in place.
 */
#include "backends/sdl/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace backends::sdl {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
        close(saved_);
        saved_ = -1;
    }
    close(nowhere);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    // Flushed first, so text buffered meanwhile does not reach the restored descriptor.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace backends::sdl
