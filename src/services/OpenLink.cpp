#include "services/OpenLink.h"

#include "platform/LinkOpener.h"
#include "platform/Services.h"

void OpenLink(const std::string& url) {
    if (url.empty()) return;
    if (platform::LinkOpener* links = platform::Current().links) links->OpenURL(url);
}
