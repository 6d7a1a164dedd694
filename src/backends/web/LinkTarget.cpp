/*
 * Swaps a market link for the store page, then passes on only https addresses, the replacement
 * included.
 */
#include "backends/web/LinkTarget.h"

#include <cctype>
#include <string_view>

namespace backends::web {
namespace {

// Schemes are case-insensitive: "HTTPS:" and "JavaScript:" are what they seem.
bool HasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size() || url[scheme.size()] != ':') return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

bool IsHttps(std::string_view url) {
    return HasScheme(url, "https") && url.substr(6, 2) == "//" && url.size() > 8;
}

}  // namespace

std::optional<std::string> LinkTarget(const std::string& url, const std::string& storeWebPage) {
    const std::string& target = HasScheme(url, "market") ? storeWebPage : url;
    if (!IsHttps(target)) return std::nullopt;
    return target;
}

}  // namespace backends::web
