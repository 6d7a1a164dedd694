#pragma once
// Web requests through fetch. A request to another site comes back opaque (its
// status cannot be read), so any answer there counts as success with status 0;
// no answer within the time limit, or a network error, is a failure. Requests
// skip the HTTP cache, and the page's service worker answers only the game's
// own files, so a probe always asks the network.

#include <cstdint>
#include <map>

#include "platform/WebRequest.h"

namespace backends::web {

class FetchWebRequest : public platform::WebRequest {
  public:
    explicit FetchWebRequest(int timeoutMs = 10000);
    ~FetchWebRequest() override;
    FetchWebRequest(const FetchWebRequest&) = delete;
    FetchWebRequest& operator=(const FetchWebRequest&) = delete;

    void Get(const std::string& url, Done done) override;

    // From the page, when request id ends: status (0 when opaque or none) and a
    // failure: 0 none, 1 timed out, 2 network error.
    static void Finish(int32_t id, int32_t status, int32_t failure);

  private:
    int timeoutMs_;
    std::map<int32_t, Done> pending_;
};

}  // namespace backends::web
