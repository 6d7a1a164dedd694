/*
 * Runs tables of addresses through LinkTarget, which decides what a link in the game may open. An
 * https address passes, a market link is replaced by the store page given by the caller, and the
 * other forms listed open nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/web/LinkTarget.h"

namespace {

using backends::web::LinkTarget;

TEST(LinkTargetTest, OpensOnlyHttpsAndTurnsStoreLinksIntoTheStoreWebPage) {
    const std::string store = "https://store.test/web/game";
    struct Case {
        std::string url;
        std::optional<std::string> opened;
    };
    // The scheme is matched without regard to case, but an accepted address comes back as written,
    // capitals included. A leading space or a missing host is enough for a refusal.
    const std::vector<Case> cases = {
        {"https://policy.test/privacy", "https://policy.test/privacy"},
        {"HTTPS://policy.test/", "HTTPS://policy.test/"},
        {"market://details?id=com.test.game", store},
        {"MARKET://details?id=x", store},
        {"http://policy.test/", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"JavaScript:alert(1)", std::nullopt},
        {" https://policy.test/", std::nullopt},
        {"social://page/42", std::nullopt},
        {"data:text/html,hi", std::nullopt},
        {"https:", std::nullopt},
        {"https://", std::nullopt},
        {"https:/evil", std::nullopt},
        {"policy.test/privacy", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(LinkTarget(c.url, store), c.opened);
    }
}

TEST(LinkTargetTest, StoreLinksOpenNothingWithoutAnHttpsStorePage) {
    // The replacement page must itself be https, or a market link could hand out a script address.
    for (const std::string store : {"", "market://details?id=x", "javascript:alert(1)"}) {
        SCOPED_TRACE(store);
        EXPECT_EQ(LinkTarget("market://details?id=x", store), std::nullopt);
    }
}

}  // namespace
