/*
 * Puts a named mark, prefixed "fingerfall:", on the browser's performance timeline, and does
 * nothing where the page has no performance.mark.
 */
#include "backends/web/PageMark.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, ff_page_mark, (const char* name), {
    if (self.performance && performance.mark) performance.mark('fingerfall:' + UTF8ToString(name));
});
// clang-format on

}  // namespace

namespace backends::web {

void PageMark(const char* name) {
    ff_page_mark(name);
}

}  // namespace backends::web
