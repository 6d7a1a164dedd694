#pragma once

#include <string>

#include "engine/core/Reflection.h"
#include "services/ServiceSettings.h"

// Social page button: opens the page in the network's own app when one takes
// the link (the game is then paused within a second), otherwise in the browser.
class FacebookPage : public engine::Component {
    FF_COMPONENT(FacebookPage)
  public:
    std::string PageLink = ServiceSettings::Get().pageLink;
    std::string PageId = ServiceSettings::Get().pageId;

    // Starts the opening unless one is in progress.
    void OnClick();
    // Opens PageId, then PageLink unless the game was paused within the second.
    engine::Routine OpenFacebookPage();

    void OnApplicationPause(bool paused) override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<FacebookPage>& t) {
        t.Field("PageLink", &FacebookPage::PageLink)
            .Field("PageId", &FacebookPage::PageId)
            .Method("OnClick", &FacebookPage::OnClick);
    }

  private:
    bool _isClicked = false;
    bool _leftApp = false;
};
