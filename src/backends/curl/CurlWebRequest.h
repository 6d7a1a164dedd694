#pragma once
// Web requests through libcurl, for the desktop front end and tools.

#include <memory>
#include <string>

#include "engine/core/WorkQueue.h"
#include "platform/WebRequest.h"

namespace backends {

// GET with the body discarded; at most 5 redirects, http and https only, TLS
// verified as curl does by default. Construct, call and destroy on the main thread.
class CurlWebRequest : public platform::WebRequest {
  public:
    // Results are posted to mainThread, which must outlive this service.
    // timeoutMs bounds each whole transfer, connecting included.
    explicit CurlWebRequest(engine::WorkQueue& mainThread, long timeoutMs = 10000);
    // Aborts unfinished transfers at once; their callbacks never run.
    ~CurlWebRequest() override;
    CurlWebRequest(const CurlWebRequest&) = delete;
    CurlWebRequest& operator=(const CurlWebRequest&) = delete;

    void Get(const std::string& url, Done done) override;

  private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace backends
