#include "services/OpenLink.h"

#include "engine/core/Log.h"
#include "platform/LinkOpener.h"
#include "platform/Services.h"
#include "services/LinkText.h"

void OpenLink(const std::string& url) {
    if (url.empty()) return;
    // Links come from scene data and settings files: only web pages and the
    // store's own page may leave the game.
    if (!IsAllowedLink(url)) {
        engine::Log::Write("Link refused: only https and store links open (scheme \"" +
                           LinkScheme(url) + "\")");
        return;
    }
    if (platform::LinkOpener* links = platform::Current().links) links->OpenURL(url);
}
