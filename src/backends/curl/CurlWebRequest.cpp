#include "backends/curl/CurlWebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace backends {
namespace {

// Longest sleep of the worker between checks. New requests and shutdown wake
// it at once, and curl shortens the wait whenever one of its timers is due.
constexpr int kPollMs = 1000;
constexpr long kMaxRedirects = 5;
constexpr const char* kAllowedProtocols = "http,https";

// curl_global_init is not thread-safe; a function-local static runs it exactly once.
bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

size_t CountBytes(char*, size_t size, size_t count, void* bytes) {
    *static_cast<size_t*>(bytes) += size * count;
    return size * count;
}

template <class T>
void Set(CURL* easy, CURLoption option, T value, CURLcode& code) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy, option, value);
}

}  // namespace

// One worker thread drives every transfer through a curl multi handle rather
// than a thread per request: transfers run side by side, a hanging server
// delays nobody else, and shutdown needs no progress callback, because
// curl_multi_wakeup breaks the worker out of its wait at once.
class CurlWebRequest::Worker {
  public:
    Worker(engine::WorkQueue& mainThread, long timeoutMs)
        : mainThread_(mainThread), timeoutMs_(timeoutMs), alive_(std::make_shared<bool>(true)) {
        if (!CurlReady()) return;
        multi_ = curl_multi_init();
        if (multi_) thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        if (multi_) curl_multi_wakeup(multi_);
        if (thread_.joinable()) thread_.join();
        // The worker has stopped: its transfers are ours to end, and their
        // callbacks are destroyed here on the main thread.
        for (auto& transfer : running_) {
            curl_multi_remove_handle(multi_, transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
        if (multi_) curl_multi_cleanup(multi_);
    }

    void Add(const std::string& url, Done done) {
        if (!multi_) {
            Post(std::move(done), platform::MakeWebResponse(0, "curl could not be initialised"));
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->url = url;
        transfer->done = std::move(done);
        {
            std::lock_guard lock(mutex_);
            queued_.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi_);
    }

  private:
    struct Transfer {
        std::string url;
        Done done;
        CURL* easy = nullptr;
        size_t bytes = 0;  // the body is counted, never kept
        char error[CURL_ERROR_SIZE] = {};
    };

    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> arrived;
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
                arrived.swap(queued_);
            }
            for (auto& transfer : arrived) Start(std::move(transfer));
            int active = 0;
            curl_multi_perform(multi_, &active);
            FinishDone();
            curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
        }
    }

    void Start(std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            Post(std::move(transfer->done),
                 platform::MakeWebResponse(0, "curl could not create a transfer"));
            return;
        }
        CURLcode code = CURLE_OK;
        Set(easy, CURLOPT_ERRORBUFFER, transfer->error, code);
        Set(easy, CURLOPT_URL, transfer->url.c_str(), code);
        Set(easy, CURLOPT_HTTPGET, 1L, code);
        Set(easy, CURLOPT_NOSIGNAL, 1L, code);
        Set(easy, CURLOPT_TIMEOUT_MS, timeoutMs_, code);
        Set(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_, code);
        Set(easy, CURLOPT_FOLLOWLOCATION, 1L, code);
        Set(easy, CURLOPT_MAXREDIRS, kMaxRedirects, code);
        Set(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols, code);
        Set(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols, code);
        Set(easy, CURLOPT_WRITEFUNCTION, &CountBytes, code);
        Set(easy, CURLOPT_WRITEDATA, &transfer->bytes, code);
        // A name lookup still running when a transfer ends is left to finish
        // on its own instead of stalling the worker until it does.
        Set(easy, CURLOPT_QUICK_EXIT, 1L, code);
        if (code == CURLE_OK && curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
        }
        if (code != CURLE_OK) {
            curl_easy_cleanup(easy);
            Post(std::move(transfer->done), platform::MakeWebResponse(0, curl_easy_strerror(code)));
            return;
        }
        transfer->easy = easy;
        running_.push_back(std::move(transfer));
    }

    void FinishDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            auto it = std::find_if(running_.begin(), running_.end(),
                                   [easy](const auto& transfer) { return transfer->easy == easy; });
            if (it == running_.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(*it);
            running_.erase(it);

            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            std::string error;
            if (result != CURLE_OK) {
                error = transfer->error[0] ? transfer->error : curl_easy_strerror(result);
            }
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            Post(std::move(transfer->done), platform::MakeWebResponse(status, std::move(error)));
        }
    }

    // Any thread. The callback runs on the main thread only while this worker lives.
    void Post(Done done, platform::WebResponse response) {
        mainThread_.Post([alive = std::weak_ptr<bool>(alive_), done = std::move(done),
                          response = std::move(response)] {
            if (alive.lock() && done) done(response);
        });
    }

    engine::WorkQueue& mainThread_;
    const long timeoutMs_;
    // Expires with the worker; callbacks posted earlier see it and stay silent.
    std::shared_ptr<bool> alive_;
    CURLM* multi_ = nullptr;

    std::mutex mutex_;
    bool stop_ = false;                               // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> queued_;   // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> running_;  // worker thread; main thread after join
    std::thread thread_;
};

CurlWebRequest::CurlWebRequest(engine::WorkQueue& mainThread, long timeoutMs)
    : worker_(std::make_unique<Worker>(mainThread, timeoutMs)) {}

CurlWebRequest::~CurlWebRequest() = default;

void CurlWebRequest::Get(const std::string& url, Done done) {
    worker_->Add(url, std::move(done));
}

}  // namespace backends
