#include "backends/web/FetchWebRequest.h"

#include <emscripten/emscripten.h>

#include <utility>

// The request starts once the current task is over: the connectivity probe,
// asked for while the scene loads, then does not hold up the first frame.
EM_JS(void, ff_fetch, (const char* url, int id, int timeoutMs), {
    var address = UTF8ToString(url);
    setTimeout(
        function() {
            var controller = new AbortController();
            var timer = setTimeout(
                function() { controller.abort(); }, timeoutMs);
            fetch(address, {mode : 'no-cors', cache : 'no-store', signal : controller.signal})
                .then(
                    function(r) {
                        Module._ff_fetch_done(id, r.type == 'opaque' ? 0 : r.status, 0);
                    },
                    function(e) { Module._ff_fetch_done(id, 0, e.name == 'AbortError' ? 1 : 2); })
                .finally(function() { clearTimeout(timer); });
        },
        0);
});

namespace backends::web {
namespace {

FetchWebRequest* live = nullptr;  // the one service the page's answers go to
int32_t nextId = 1;

}  // namespace

FetchWebRequest::FetchWebRequest(int timeoutMs) : timeoutMs_(timeoutMs) {
    live = this;
}

FetchWebRequest::~FetchWebRequest() {
    if (live == this) live = nullptr;
}

void FetchWebRequest::Get(const std::string& url, Done done) {
    const int32_t id = nextId++;
    pending_.emplace(id, std::move(done));
    ff_fetch(url.c_str(), id, timeoutMs_);
}

void FetchWebRequest::Finish(int32_t id, int32_t status, int32_t failure) {
    if (!live) return;
    auto it = live->pending_.find(id);
    if (it == live->pending_.end()) return;
    Done done = std::move(it->second);
    live->pending_.erase(it);
    const char* error = failure == 1 ? "timed out" : failure == 2 ? "network error" : "";
    done(platform::MakeWebResponse(status, error));
}

}  // namespace backends::web

extern "C" EMSCRIPTEN_KEEPALIVE void ff_fetch_done(int id, int status, int failure) {
    backends::web::FetchWebRequest::Finish(id, status, failure);
}
