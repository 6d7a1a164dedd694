#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "services/FacebookPage.h"
#include "services/PrivacyPolicy.h"
#include "services/Rate.h"

namespace {

using services_test::ServicesFixture;
using Links = std::vector<std::string>;

class LinksTest : public ServicesFixture {
  protected:
    // A pause notice as the platform gives it: the game goes away and comes back.
    void LeaveAndComeBack() {
        engine.QueuePause(true);
        Steps(1);
        engine.QueuePause(false);
        Steps(1);
    }
};

TEST_F(LinksTest, RateAndPrivacyOpenTheirConfiguredLinksOnEveryPress) {
    auto* rate = NewObject("Rate")->AddComponent<Rate>();
    auto* privacy = NewObject("Privacy")->AddComponent<PrivacyPolicy>();
    rate->RateUs();
    privacy->Privacy_Policy();
    rate->RateUs();
    EXPECT_EQ(links.urls, (Links{"market://details?id=com.test.game", "https://policy.test/privacy",
                                 "market://details?id=com.test.game"}));
}

TEST_F(LinksTest, SocialPageDefaultsComeFromTheSettings) {
    auto* page = NewObject()->AddComponent<FacebookPage>();
    EXPECT_EQ(page->PageId, "social://page/42");
    EXPECT_EQ(page->PageLink, "https://social.test/game");
}

TEST_F(LinksTest, SocialPageFallsBackToTheWebUnlessTheGameLeftWithinTheSecond) {
    struct Case {
        std::string name;
        std::string pageId;
        bool leaves;  // an app took the link and paused the game
        Links opened;
    };
    const std::vector<Case> cases = {
        {"app installed", "social://page/1", true, {"social://page/1"}},
        {"no app", "social://page/1", false, {"social://page/1", "https://web.test/page"}},
        {"empty id", "", false, {"https://web.test/page"}},
        {"empty id, paused anyway", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        links.urls.clear();
        auto* page = NewObject(c.name)->AddComponent<FacebookPage>();
        page->PageId = c.pageId;
        page->PageLink = "https://web.test/page";
        page->OnClick();
        EXPECT_EQ(links.urls, c.pageId.empty() ? Links{} : Links{c.pageId});
        Steps(2);
        if (c.leaves) LeaveAndComeBack();
        Steps(6);  // past the check at 1 s
        EXPECT_EQ(links.urls, c.opened);
        engine.scene().Destroy(&page->gameObject());
        Steps(1);
    }
}

TEST_F(LinksTest, SocialPageIgnoresPressesWhileOpening) {
    auto* page = NewObject()->AddComponent<FacebookPage>();
    page->OnClick();
    Steps(4);
    page->OnClick();  // 0.5 s: still opening
    Steps(5);
    EXPECT_EQ(links.urls, (Links{"social://page/42", "https://social.test/game"}));
    page->OnClick();  // idle again
    Steps(9);
    EXPECT_EQ(links.urls.size(), 4u);
}

TEST_F(LinksTest, APauseWhileIdleIsConsumedByTheNextCheck) {
    auto* page = NewObject()->AddComponent<FacebookPage>();
    LeaveAndComeBack();
    page->OnClick();
    Steps(9);
    EXPECT_EQ(links.urls, Links{"social://page/42"});
    page->OnClick();
    Steps(9);
    EXPECT_EQ(links.urls,
              (Links{"social://page/42", "social://page/42", "https://social.test/game"}));
}

TEST_F(LinksTest, SocialPageWorksAgainAfterBeingDeactivatedWhileOpening) {
    auto* page = NewObject()->AddComponent<FacebookPage>();
    page->OnClick();
    Steps(2);
    page->gameObject().SetActive(false);
    Steps(9);
    EXPECT_EQ(links.urls, Links{"social://page/42"});
    page->gameObject().SetActive(true);
    page->OnClick();
    Steps(9);
    EXPECT_EQ(links.urls,
              (Links{"social://page/42", "social://page/42", "https://social.test/game"}));
}

}  // namespace
