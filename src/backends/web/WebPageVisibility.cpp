/*
 * Connects the browser's page events to one C++ object. The script handlers call the exported
 * ff_web_visibility, which passes the state to the instance in gVisibility, and Report drops
 * repeats before it calls the listener. The constructor sets that pointer before it installs the
 * handlers; the destructor removes the handlers before it clears it.
 */
#include "backends/web/WebPageVisibility.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

backends::web::WebPageVisibility* gVisibility = nullptr;

// clang-format off
// Returns whether the page is hidden now.
EM_JS(int, ff_visibility_install, (), {
    var hidden = function() { return document.visibilityState === 'hidden'; };
    var changed = function() { _ff_web_visibility(hidden() ? 1 : 0); };
    var handlers = {
        pagehide: function() { _ff_web_visibility(1); },
        pageshow: function() {
            // A page can be shown again while its tab is still in the background, so the state is
            // read afresh here.
            if (!hidden()) _ff_web_visibility(0);
        }
    };
    document.addEventListener('visibilitychange', changed);
    Object.keys(handlers).forEach(function(type) {
        window.addEventListener(type, handlers[type]);
    });
    Module.ffVisibility = {
        remove: function() {
            document.removeEventListener('visibilitychange', changed);
            Object.keys(handlers).forEach(function(type) {
                window.removeEventListener(type, handlers[type]);
            });
        }
    };
    return hidden() ? 1 : 0;
});

EM_JS(void, ff_visibility_remove, (), {
    if (Module.ffVisibility) Module.ffVisibility.remove();
    delete Module.ffVisibility;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ff_web_visibility(int hidden) {
    if (gVisibility) gVisibility->Report(hidden != 0);
}

namespace backends::web {

WebPageVisibility::WebPageVisibility(Listener listener) : listener_(std::move(listener)) {
    gVisibility = this;
    // The starting state is stored without calling the listener, which hears only later changes.
    hidden_ = ff_visibility_install() != 0;
}

WebPageVisibility::~WebPageVisibility() {
    ff_visibility_remove();
    if (gVisibility == this) gVisibility = nullptr;
}

void WebPageVisibility::Report(bool hidden) {
    // Leaving a page can raise both pagehide and visibilitychange; the second report ends here.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (listener_) listener_(hidden);
}

}  // namespace backends::web
