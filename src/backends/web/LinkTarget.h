#pragma once
// Which address a link from the game opens in the browser. The store's own
// scheme has no meaning on the web, so its links become the store's web page;
// any other scheme than https (file:, javascript:, an app's scheme) is refused,
// whether the link came from scene data or a settings file.

#include <optional>
#include <string>

namespace backends::web {

// The address to open for url, or nothing when it must not be opened.
// storeWebPage replaces every "market:" link (nothing when it is not https either).
std::optional<std::string> LinkTarget(const std::string& url, const std::string& storeWebPage);

}  // namespace backends::web
