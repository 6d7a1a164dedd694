/*
 * Gives tests a real HTTP peer whose answers are fixed by the path, and a port that refuses
 * connections. The acceptor thread takes connections and starts a thread for each, which reads one
 * request, counts it by path, answers and closes. One mutex guards the request counts, the stop
 * flag and the list of threads; the condition variable releases the /hang threads when the server
 * is destroyed.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the web request tests. Answers by path:
//   /ok            200
//   /status/<n>    status n
//   /redirect      302 to /ok
//   /loop          302 to /loop, for ever
//   /to-file       302 to a file:// address
//   /hang          reads the request and never answers
// Every connection gets its own thread; all are joined on destruction.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_http {

// Binds an ephemeral port on 127.0.0.1; returns the socket and fills port.
inline int BindLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname then reads back, so parallel test
    // runs do not collide.
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

class LocalHttpServer {
  public:
    LocalHttpServer() : listener_(BindLoopback(port_)) {
        if (listen(listener_, 16) != 0) throw std::runtime_error("listen failed");
        // Started in the body, when all members exist, because the thread uses the mutex and the
        // containers at once.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LocalHttpServer() {
        {
            // Set under the mutex so that a /hang thread cannot test the flag, miss the
            // notification and then wait for ever.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        shutdown(listener_, SHUT_RDWR);  // wakes accept()
        // The acceptor is joined first, after which nothing adds to connections_ and the loop
        // below can walk it without the lock. Holding the lock there would deadlock with
        // connection threads that still need it to count their request.
        acceptor_.join();
        close(listener_);
        for (std::thread& connection : connections_) connection.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Requests received so far for this path.
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        // A path not yet requested is inserted with a count of 0.
        return requests_[path];
    }

  private:
    void AcceptLoop() {
        for (;;) {
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            // Held over both the check and the insertion, so no connection thread is started once
            // stopping_ is set.
            std::lock_guard lock(mutex_);
            if (stopping_) {
                close(client);
                return;
            }
            connections_.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int client) {
        std::string request;
        char buffer[1024];
        // Reads up to the blank line that ends the headers, which may arrive in several pieces. If
        // the client closes first, whatever came so far is parsed.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        // "GET /ok HTTP/1.1" gives start 4 and the path "/ok". With no space at all npos + 1 wraps
        // to 0, and the whole text is taken as the path.
        size_t start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::unique_lock lock(mutex_);
            ++requests_[path];
            // Counted before waiting, so a test can see that the request has arrived. The wait
            // releases the mutex, and other connections go on being served.
            if (path == "/hang") stopped_.wait(lock, [this] { return stopping_; });
        }
        if (path != "/hang") Answer(client, path);
        close(client);
    }

    static void Answer(int client, const std::string& path) {
        int status = 404;
        std::string location;
        if (path == "/ok") {
            status = 200;
        } else if (path.starts_with("/status/")) {
            status = std::stoi(path.substr(8));
        } else if (path == "/redirect") {
            status = 302;
            location = "/ok";
        } else if (path == "/loop") {
            status = 302;
            location = "/loop";
        } else if (path == "/to-file") {
            status = 302;
            location = "file:///etc/hostname";
        }
        std::string response = "HTTP/1.1 " + std::to_string(status) + " Test\r\n";
        if (!location.empty()) response += "Location: " + location + "\r\n";
        // Content-Length must match the length of "hello". Connection: close tells the client not
        // to reuse a connection that Serve closes right after.
        response += "Content-Length: 5\r\nConnection: close\r\n\r\nhello";
        // Without MSG_NOSIGNAL a client that has already hung up would end the test process with
        // SIGPIPE.
        send(client, response.data(), response.size(), MSG_NOSIGNAL);
    }

    // Must stay above listener_: members are initialised in declaration order, and BindLoopback
    // writes the port while listener_ is being set up. Declared later, port_ would be reset to 0
    // afterwards.
    int port_ = 0;
    int listener_;
    std::thread acceptor_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, int> requests_;
    std::vector<std::thread> connections_;
};

// A port on 127.0.0.1 that is bound but not listening: connecting is refused.
class ClosedPort {
  public:
    ClosedPort() : fd_(BindLoopback(port_)) {}
    ~ClosedPort() { close(fd_); }
    // A copy would close the same descriptor a second time.
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    // Declared before fd_ for the same reason as in LocalHttpServer: BindLoopback fills it while
    // fd_ is initialised.
    int port_ = 0;
    int fd_;
};

}  // namespace testing_http
