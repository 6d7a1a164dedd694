#pragma once
// A plain HTTP(S) GET whose body is not read: the caller learns only whether
// the page could be fetched.
//
// What counts as an error: a failed transfer (refused, timed out, name not
// resolved, TLS failure, protocol not allowed) carries the transport's own
// error text; a final HTTP status of 400 or above carries "HTTP <status>";
// any other status (2xx, 3xx) is success, with an empty error text.

#include <functional>
#include <string>

namespace platform {

struct WebResponse {
    long status = 0;    // final HTTP status; 0 when no response arrived
    std::string error;  // empty = success
};

class WebRequest {
  public:
    using Done = std::function<void(const WebResponse&)>;

    virtual ~WebRequest() = default;

    // Main thread only. Starts the request; done runs exactly once, on the main
    // thread, in a later frame (never inside Get), failures included. Destroying
    // the service drops the callbacks of unfinished requests: they never run.
    virtual void Get(const std::string& url, Done done) = 0;
};

// The response for a transfer that ended with this status and transport error
// text (empty when the transfer itself succeeded). Backends share this rule.
WebResponse MakeWebResponse(long status, std::string transferError);

}  // namespace platform
