#pragma once
// Opens links in the desktop's browser. Store links (market://) have no app to
// take them here, so they open the store's web page instead. The desktop gives
// no word on whether a browser opened: the player is only told it is opening.

#include <functional>
#include <string>

#include "app/desktop/Toasts.h"
#include "platform/LinkOpener.h"

class DesktopLinkOpener : public platform::LinkOpener {
  public:
    // Hands a URL to the desktop.
    using Opener = std::function<void(const std::string&)>;

    DesktopLinkOpener(Toasts& toasts, Opener opener)
        : toasts_(toasts), opener_(std::move(opener)) {}

    void OpenURL(const std::string& url) override;

    // The address the desktop should open for a link the game gives.
    static std::string DesktopAddress(const std::string& url);

  private:
    Toasts& toasts_;
    Opener opener_;
};
