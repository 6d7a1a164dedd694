/*
 * Rewrites store links into web addresses, then logs the address, tells the player and hands it to
 * the opener, if one is set.
 */
#include "app/desktop/DesktopLinkOpener.h"

#include "engine/core/Log.h"

std::string DesktopLinkOpener::DesktopAddress(const std::string& url) {
    constexpr std::string_view kStoreApp = "market://details?";
    // Swaps just the prefix, so what follows the question mark, such as id=abc, is kept.
    if (url.starts_with(kStoreApp))
        return "https://play.google.com/store/apps/details?" + url.substr(kStoreApp.size());
    return url;
}

void DesktopLinkOpener::OpenURL(const std::string& url) {
    std::string address = DesktopAddress(url);
    engine::Log::Write("Open link: " + address);
    toasts_.Show("Opening in your browser: " + address);
    if (opener_) opener_(address);
}
