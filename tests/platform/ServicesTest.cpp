/*
 * Checks that installing services for a scope replaces the whole set and that leaving the scope
 * restores the set before it, down to the empty one.
 */
#include <gtest/gtest.h>

#include "backends/headless/RecordingLinkOpener.h"
#include "backends/headless/RecordingVibrator.h"
#include "platform/Services.h"

namespace {

TEST(Services, ScopedInstallPutsThePreviousServicesBack) {
    backends::RecordingLinkOpener outerLinks;
    backends::RecordingLinkOpener innerLinks;
    backends::RecordingVibrator vibrator;
    {
        platform::ScopedServices outer({.links = &outerLinks, .vibrator = &vibrator});
        {
            platform::ScopedServices inner({.links = &innerLinks});
            EXPECT_EQ(platform::Current().links, &innerLinks);
            // Sets are not merged: the inner one names no vibrator, so the outer one's is hidden.
            EXPECT_EQ(platform::Current().vibrator, nullptr);
        }
        EXPECT_EQ(platform::Current().links, &outerLinks);
        EXPECT_EQ(platform::Current().vibrator, &vibrator);
    }
    EXPECT_EQ(platform::Current().links, nullptr);
    EXPECT_EQ(platform::Current().vibrator, nullptr);
}

}  // namespace
