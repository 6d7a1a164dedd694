#include "services/FacebookPage.h"

#include "services/OpenLink.h"

void FacebookPage::OnClick() {
    if (_isClicked) return;
    _isClicked = true;
    StartRoutine(OpenFacebookPage());
}

engine::Routine FacebookPage::OpenFacebookPage() {
    OpenLink(PageId);
    co_await engine::WaitSeconds(1);
    // A pause since the last check means an app took the link and sent us to the background.
    if (_leftApp) {
        _leftApp = false;
    } else {
        OpenLink(PageLink);
    }
    _isClicked = false;
}

void FacebookPage::OnApplicationPause(bool) {
    _leftApp = true;
}

// Deactivation stops the opening; the button must work again when it comes back.
void FacebookPage::OnDisable() {
    _isClicked = false;
}
