#pragma once
// Named moments of the page's start-up, as performance marks ("fingerfall:NAME")
// that the browser's tools and web/tests/measure.mjs read.

namespace backends::web {

void PageMark(const char* name);

}  // namespace backends::web
