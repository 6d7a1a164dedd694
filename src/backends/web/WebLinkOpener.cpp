#include "backends/web/WebLinkOpener.h"

#include <emscripten/emscripten.h>

#include "backends/web/LinkTarget.h"
#include "engine/core/Log.h"

// With noopener window.open returns null even when the tab opened, and a
// blocked pop-up is the browser's call: neither is a failure of the game.
EM_JS(void, ff_open_link, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

namespace backends::web {

void WebLinkOpener::OpenURL(const std::string& url) {
    std::optional<std::string> target = LinkTarget(url, storeWebPage_);
    if (!target) {
        engine::Log::Write("Link refused (only https links open here): " + url);
        return;
    }
    ff_open_link(target->c_str());
}

}  // namespace backends::web
