#pragma once
// Opens the game's links in a new browser tab that gets no handle on the game
// (noopener). Refused links write one log line and open nothing.

#include <string>
#include <utility>

#include "platform/LinkOpener.h"

namespace backends::web {

class WebLinkOpener : public platform::LinkOpener {
  public:
    // storeWebPage: the https page that stands for the store's own links.
    explicit WebLinkOpener(std::string storeWebPage) : storeWebPage_(std::move(storeWebPage)) {}
    void OpenURL(const std::string& url) override;

  private:
    std::string storeWebPage_;
};

}  // namespace backends::web
