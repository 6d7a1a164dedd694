#pragma once
// Sharing on the desktop, which has no share sheet: a shared screenshot stays
// where the game saved it (the data folder) and the player is told where; a
// shared text goes to the clipboard.

#include <functional>
#include <string>

#include "app/desktop/Toasts.h"
#include "platform/ShareService.h"

class DesktopShare : public platform::ShareService {
  public:
    // Puts text on the clipboard; false when that failed.
    using Clipboard = std::function<bool(const std::string&)>;

    DesktopShare(Toasts& toasts, Clipboard clipboard)
        : toasts_(toasts), clipboard_(std::move(clipboard)) {}

    void Share(const platform::ShareRequest& request) override;

    // The system clipboard through SDL (needs SDL's video subsystem).
    static bool SdlClipboard(const std::string& text);

  private:
    void ShareFile(const std::string& path);
    void ShareText(const std::string& text);

    Toasts& toasts_;
    Clipboard clipboard_;
};
