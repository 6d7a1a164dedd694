#pragma once
// An X display for windowed tests: reuses DISPLAY when set, otherwise starts a
// private Xvfb on a free display number (Xvfb picks it and reports it through
// -displayfd) and stops it again at the end.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

class XvfbDisplay {
  public:
    XvfbDisplay() {
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            name_ = display;
            return;
        }
        Start();
    }
    ~XvfbDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Available() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }
    // Why no display is available.
    const std::string& Problem() const { return problem_; }

  private:
    void Start() {
        int fds[2];
        if (pipe(fds) != 0) {
            problem_ = "no pipe for Xvfb";
            return;
        }
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x1024x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int spawned =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = 0;
            close(fds[0]);
            problem_ = "cannot run Xvfb (is the xvfb package installed?)";
            return;
        }
        // Xvfb writes the display number once it accepts connections.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            problem_ = "Xvfb did not start within 10 s";
            return;
        }
        name_ = ":" + number;
        setenv("DISPLAY", name_.c_str(), 1);
    }

    pid_t pid_ = 0;
    std::string name_;
    std::string problem_;
};
