/*
 * Checks which links the game hands to the platform and when. The fake link service records each
 * address, so a test presses a button, steps frames of an eighth of a second and compares the
 * list. The social page has a flow of its own: a press opens the page id at once, and a check one
 * second later opens the web page unless the game was paused meanwhile, which means that an app
 * took the link. The remaining tests cover the filter that links pass through and the percent
 * encoding used to build them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "platform/UrlText.h"
#include "services/FacebookPage.h"
#include "services/OpenLink.h"
#include "services/PrivacyPolicy.h"
#include "services/Rate.h"

namespace {

using services_test::ServicesFixture;
using Links = std::vector<std::string>;

class LinksTest : public ServicesFixture {
  protected:
    // A pause notice as the platform gives it: the game goes away and comes back.
    void LeaveAndComeBack() {
        // The game is running again by the time the page makes its check, so the page has to
        // remember the pause; looking at the current state would miss it.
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
    // The defaults are filled in when the component is created. Tests that need other links
    // overwrite the fields afterwards.
    auto* page = NewObject()->AddComponent<FacebookPage>();
    EXPECT_EQ(page->PageId, "https://app.social.test/page/42");
    EXPECT_EQ(page->PageLink, "https://social.test/game");
}

TEST_F(LinksTest, SocialPageFallsBackToTheWebUnlessTheGameLeftWithinTheSecond) {
    struct Case {
        std::string name;
        std::string pageId;
        bool leaves;  // an app took the link and paused the game
        Links opened;
    };
    // With an empty id nothing opens at the press, but the check still runs: it opens the web
    // page, or nothing if a pause was seen.
    const std::vector<Case> cases = {
        {"app installed",
         "https://app.social.test/page/1",
         true,
         {"https://app.social.test/page/1"}},
        {"no app",
         "https://app.social.test/page/1",
         false,
         {"https://app.social.test/page/1", "https://web.test/page"}},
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
        // Read before any frame, so the id's link has to open within the press itself.
        EXPECT_EQ(links.urls, c.pageId.empty() ? Links{} : Links{c.pageId});
        Steps(2);
        if (c.leaves) LeaveAndComeBack();
        // 2 + 6 frames make 1 s, or 1.25 s when the pause and the return add their two.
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
    // Nine frames, or 1.125 s, since the first press. Had the second press counted, its link would
    // be in the list as well.
    Steps(5);
    EXPECT_EQ(links.urls, (Links{"https://app.social.test/page/42", "https://social.test/game"}));
    page->OnClick();  // idle again
    Steps(9);
    EXPECT_EQ(links.urls.size(), 4u);
}

// A pause seen before the press is still remembered, so the first check takes it for an app that
// opened and skips the web page. That check also clears it, and the second press falls back as
// usual.
TEST_F(LinksTest, APauseWhileIdleIsConsumedByTheNextCheck) {
    auto* page = NewObject()->AddComponent<FacebookPage>();
    LeaveAndComeBack();
    page->OnClick();
    Steps(9);
    EXPECT_EQ(links.urls, Links{"https://app.social.test/page/42"});
    page->OnClick();
    Steps(9);
    EXPECT_EQ(links.urls, (Links{"https://app.social.test/page/42",
                                 "https://app.social.test/page/42", "https://social.test/game"}));
}

TEST_F(LinksTest, SocialPageWorksAgainAfterBeingDeactivatedWhileOpening) {
    auto* page = NewObject()->AddComponent<FacebookPage>();
    page->OnClick();
    Steps(2);
    // Deactivated 0.25 s after the press. The check must not run later, and the page must not stay
    // stuck in its opening state, or the press after reactivation would be ignored.
    page->gameObject().SetActive(false);
    Steps(9);
    EXPECT_EQ(links.urls, Links{"https://app.social.test/page/42"});
    page->gameObject().SetActive(true);
    page->OnClick();
    Steps(9);
    EXPECT_EQ(links.urls, (Links{"https://app.social.test/page/42",
                                 "https://app.social.test/page/42", "https://social.test/game"}));
}

TEST_F(LinksTest, OnlyHttpsAndStoreLinksLeaveTheGame) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme is matched without regard to case. An https link needs a host, and may hold no
    // user part, space or line break; a market link must be for an app's details, so a search is
    // refused.
    const std::vector<Case> cases = {
        {"https://social.test/game", true},
        {"HTTPS://social.test", true},
        {"market://details?id=com.test.game", true},
        {"http://social.test/game", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"social://page/42", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.test/", false},
        {"https://social.test/a b", false},
        {"https://social.test/\nx", false},
        {"market://search?q=x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        links.urls.clear();
        // A new capture for each case, so the count of log lines is that of this link alone.
        engine::LogCapture log;
        OpenLink(c.url);
        // An accepted link is passed on exactly as given, with even the capitals of its scheme
        // kept.
        EXPECT_EQ(links.urls, c.opens ? Links{c.url} : Links{});
        EXPECT_EQ(log.Lines().size(), c.opens ? 0u : 1u);
    }
}

TEST_F(LinksTest, ARefusedLinkFromTheSceneIsLoggedByItsSchemeAndTheFallbackStillOpens) {
    engine::LogCapture log;
    auto* page = NewObject()->AddComponent<FacebookPage>();
    // The refused id opens nothing, yet the page goes on to its check and opens the default web
    // page. The log names only the scheme, not the rest of the link.
    page->PageId = "javascript:alert(document.cookie)";
    page->OnClick();
    Steps(9);
    EXPECT_EQ(links.urls, Links{"https://social.test/game"});
    EXPECT_TRUE(
        log.Contains("Link refused: only https and store links open (scheme \"javascript\")"));
}

TEST_F(LinksTest, TheStoreIdIsEncodedWhereItJoinsTheAddress) {
    // The & and = in the id would otherwise begin a second parameter, and the # would cut the
    // address short. Encoded, they stay part of one id.
    UseSettings(R"({"storeId": "com.test&id=evil #x/y"})");
    NewObject("Rate")->AddComponent<Rate>()->RateUs();
    EXPECT_EQ(links.urls, Links{"market://details?id=com.test%26id%3Devil%20%23x%2Fy"});
}

TEST(UrlText, PercentEncodingRoundTripsAndRefusesBrokenEscapes) {
    const std::string raw = "/tmp/a b/%41/\xc3\xa9.png";
    // With true the slashes are kept, so a path stays readable. The percent sign is itself
    // encoded: %41 becomes %2541, and decoding gives back %41 rather than the letter A.
    EXPECT_EQ(platform::PercentEncode(raw, true), "/tmp/a%20b/%2541/%C3%A9.png");
    EXPECT_EQ(platform::PercentDecode(platform::PercentEncode(raw, true)), raw);
    EXPECT_EQ(platform::PercentDecode("%2f%2F"), "//");
    // A percent sign must be followed by two hex digits; anything else makes the whole result
    // empty instead of a partly decoded text.
    for (const char* broken : {"%", "%4", "%G1", "abc%"})
        EXPECT_EQ(platform::PercentDecode(broken), std::nullopt) << broken;
}

}  // namespace
