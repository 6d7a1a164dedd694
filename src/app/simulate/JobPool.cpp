/*
 * Spreads numbered jobs over forked processes and collects their text through one pipe per worker.
 * Each child writes its lines and exits, while the parent polls the open pipes, cuts the bytes
 * into lines and passes them to done, then checks the exit codes. A newline ends a record, so a
 * job's text must not contain one.
 */
#include "app/simulate/JobPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

// A write to a pipe may take only part of the text, so the loop resumes at sent, and an
// interrupted call is simply repeated.
bool WriteAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

// An fd of -1 marks a pipe already closed; pending holds the start of a line whose end has not
// arrived.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

}  // namespace

bool RunJobs(size_t count, int workers, const JobFunction& job, const JobDone& done,
             std::string& why) {
    if (workers <= 1 || count <= 1) {
        for (size_t i = 0; i < count; ++i) done(i, job(i));
        return true;
    }
    std::fflush(nullptr);  // nothing buffered is written twice by the children
    std::vector<Worker> pool(size_t(workers) < count ? size_t(workers) : count);
    for (size_t w = 0; w < pool.size(); ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "cannot open a pipe to a worker";
            return false;
        }
        pid_t pid = fork();
        if (pid < 0) {
            why = "cannot start a worker process";
            return false;
        }
        if (pid == 0) {
            close(fds[0]);
            for (size_t k = 0; k < w; ++k) close(pool[k].fd);
            // Worker w takes every pool.size()-th job; one line per job: "number\tline".
            bool ok = true;
            // With 5 jobs and 2 workers, worker 0 takes 0, 2, 4 and worker 1 takes 1, 3.
            for (size_t i = w; i < count && ok; i += pool.size())
                ok = WriteAll(fds[1], std::to_string(i) + '\t' + job(i) + '\n');
            close(fds[1]);
            // Ends the child without running the exit handlers and stream flushes it inherited
            // from the parent.
            _exit(ok ? 0 : 1);
        }
        // While the parent held this write end, read could never report the end of the child's
        // output.
        close(fds[1]);
        pool[w].pid = pid;
        pool[w].fd = fds[0];
    }
    size_t open = pool.size();
    while (open > 0) {
        std::vector<pollfd> watch;
        for (const Worker& w : pool)
            if (w.fd >= 0) watch.push_back({w.fd, POLLIN, 0});
        if (poll(watch.data(), watch.size(), -1) < 0 && errno != EINTR) break;
        for (Worker& w : pool) {
            if (w.fd < 0) continue;
            bool ready = false;
            for (const pollfd& p : watch)
                if (p.fd == w.fd && p.revents) ready = true;
            if (!ready) continue;
            char buffer[4096];
            ssize_t n = read(w.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            // One read may stop mid-line: "3\tab" followed by "c\n" reports job 3 with "abc".
            w.pending.append(buffer, size_t(n));
            size_t end;
            while ((end = w.pending.find('\n')) != std::string::npos) {
                std::string line = w.pending.substr(0, end);
                w.pending.erase(0, end + 1);
                size_t tab = line.find('\t');
                if (tab != std::string::npos)
                    done(size_t(std::stoull(line.substr(0, tab))), line.substr(tab + 1));
            }
        }
    }
    bool ok = true;
    for (Worker& w : pool) {
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A worker killed by a signal has no exit code and counts as failed too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    if (!ok) why = "a worker process failed";
    return ok;
}
