#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/desktop/DesktopLinkOpener.h"
#include "app/desktop/DesktopShare.h"
#include "app/desktop/PatternVibrator.h"
#include "app/desktop/Toasts.h"
#include "engine/core/Log.h"
#include "engine/media/Font.h"
#include "engine/media/Text.h"
#include "platform/UrlText.h"

namespace {

// A clock that stands still until a test changes now. The function from Fn points back at this
// object, so the object must stay in place and outlive whatever uses it.
struct FakeClock {
    double now = 50;
    Toasts::Clock Fn() {
        return [this] { return now; };
    }
};

TEST(Toasts, StayForTheirTimeAndGiveWayToNewerOnes) {
    FakeClock clock;
    Toasts toasts(clock.Fn());
    toasts.Show("a");
    clock.now += 1;
    toasts.Show("b");
    EXPECT_EQ(toasts.Showing(), (std::vector<std::string>{"a", "b"}));
    // The clock is now kSeconds past the showing of "a", which ends it exactly then, while "b" has
    // one second left.
    clock.now += Toasts::kSeconds - 1;  // "a" has had its time
    EXPECT_EQ(toasts.Showing(), std::vector<std::string>{"b"});
    // No time passes here: "b" goes because three newer messages arrive, not because its time is
    // up.
    for (const char* t : {"c", "d", "e"}) toasts.Show(t);
    EXPECT_EQ(toasts.Showing(), (std::vector<std::string>{"c", "d", "e"}));
}

TEST(Toasts, DrawnAboveTheBannerAndInsideTheScreen) {
    engine::TextureStore textures;
    engine::Font font;
    ASSERT_TRUE(
        font.Load(FF_SOURCE_DIR "/assets/" + std::string(engine::Font::kDefaultFile), textures));
    FakeClock clock;
    Toasts toasts(clock.Fn());
    // Far wider than the 540 unit screen on one line, so the bounds below hold only if the text is
    // wrapped or otherwise fitted.
    toasts.Show(
        "Screenshot saved: /a/very/long/path/that/is/much/wider/than/the/screen/is/"
        "screenshot.png");
    engine::DrawList list;
    list.Reset(540, 960, engine::Color::Black());
    // An arbitrary texture is chosen before drawing; the last check wants it current again, so
    // that Draw leaves the list's state as it found it.
    list.SetTexture(3);
    toasts.Draw(list, &font);
    ASSERT_FALSE(list.vertices.empty());
    for (const engine::Vertex& v : list.vertices) {
        EXPECT_GE(v.x, 0);
        EXPECT_LE(v.x, 540);
        EXPECT_LT(v.y, 960 - 75);  // clear of a bottom banner
    }
    EXPECT_EQ(list.Texture(), 3u);
}

TEST(Toasts, LongMessagesWrapAtSpacesAndKeepTheirLetterSize) {
    engine::TextureStore textures;
    engine::Font font;
    ASSERT_TRUE(
        font.Load(FF_SOURCE_DIR "/assets/" + std::string(engine::Font::kDefaultFile), textures));
    const float size = 24, width = 300;
    std::vector<std::string> lines = Toasts::Wrap(
        font,
        "Opening in your browser: https://example.com/fingerfall/a-rather-long/privacy-policy",
        size, width);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Opening in your browser:");
    // The lines are joined with nothing between them, so a break inside the address must lose no
    // character, while the space after the colon disappears.
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(engine::MeasureText(font, line, size).x, width) << line;
        joined += line;
    }
    EXPECT_EQ(joined,
              "Opening in your browser:https://example.com/fingerfall/a-rather-long/privacy-policy")
        << "nothing lost but the spaces broken at";
    EXPECT_EQ(Toasts::Wrap(font, "Short", size, width), std::vector<std::string>{"Short"});
    // A line break in the message starts a new line even when the whole text would fit the width.
    EXPECT_EQ(Toasts::Wrap(font, "One\nTwo", size, width),
              (std::vector<std::string>{"One", "Two"}));
}

class ShareTest : public ::testing::Test {
  protected:
    // The copy function records the text before it answers with clipboardWorks, so a test can see
    // what was tried even when copying fails. The share object is declared after the toasts
    // because it is constructed with them.
    ShareTest()
        : toasts(clock.Fn()), share(toasts, [this](const std::string& text) {
              copied.push_back(text);
              return clipboardWorks;
          }) {}

    FakeClock clock;
    Toasts toasts;
    std::vector<std::string> copied;
    bool clipboardWorks = true;
    DesktopShare share;
    engine::LogCapture log;
};

TEST_F(ShareTest, ScreenshotShareSaysWhereTheFileIs) {
    std::filesystem::path dir = ::testing::TempDir();
    // A space and a percent sign have to be escaped in a file address, so this name shows whether
    // the address is decoded: the toast gives the plain file name and the log the full path.
    std::string path =
        (dir / "desktop share 100%.png").string();  // read back from its encoded address
    std::ofstream(path) << "png";
    share.Share(
        {platform::kActionSend, "image/png", platform::FileAddress(path), "s", "t", "Share"});
    EXPECT_TRUE(copied.empty());
    EXPECT_EQ(toasts.Showing(),
              std::vector<std::string>{"Screenshot saved as desktop share 100%.png "
                                       "in the game's data folder"});
    EXPECT_TRUE(log.Contains("Share: screenshot saved at " + path));
    std::remove(path.c_str());

    // The same request, now that the file has been deleted: the share must look for the file and
    // report failure instead of naming it.
    share.Share(
        {platform::kActionSend, "image/png", platform::FileAddress(path), "s", "t", "Share"});
    EXPECT_EQ(toasts.Showing().back(), "The screenshot could not be saved");
}

TEST_F(ShareTest, TextShareGoesToTheClipboard) {
    share.Share({platform::kActionSend, "text/plain", "", "Fingerfall", "Play it: link", "Via"});
    EXPECT_EQ(copied, std::vector<std::string>{"Play it: link"});
    EXPECT_EQ(toasts.Showing().back(), "Copied to the clipboard");
    clipboardWorks = false;
    // With an empty text the subject is copied in its place; the failing clipboard then changes
    // the toast, not what was tried.
    share.Share({platform::kActionSend, "text/plain", "", "Only a subject", "", "Via"});
    EXPECT_EQ(copied.back(), "Only a subject");
    EXPECT_EQ(toasts.Showing().back(), "Could not copy to the clipboard");
}

TEST(DesktopLinkOpener, StoreLinksOpenTheStoreWebPageOthersAsGiven) {
    FakeClock clock;
    Toasts toasts(clock.Fn());
    std::vector<std::string> opened;
    DesktopLinkOpener links(toasts, [&](const std::string& url) { opened.push_back(url); });
    // A market address is turned into the store's web page with the same id; the https address
    // after it passes through unchanged.
    links.OpenURL("market://details?id=com.example.fingerfall");
    links.OpenURL("https://example.com/privacy");
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.example.fingerfall",
                          "https://example.com/privacy"}));
    // Opening is all the desktop can say: no claim that a browser showed it.
    EXPECT_EQ(toasts.Showing().back(), "Opening in your browser: https://example.com/privacy");
}

// Records each rumble with the time it was asked for. The time is read through a pointer to the
// test's clock, or is 0 when none is set.
class FakeRumble : public RumbleDevice {
  public:
    bool Available() override { return present; }
    void Rumble(uint32_t ms) override { calls.push_back({now ? *now : 0, ms}); }

    struct Call {
        double at;
        uint32_t ms;
        bool operator==(const Call&) const = default;
    };
    bool present = true;
    const double* now = nullptr;
    std::vector<Call> calls;
};

class VibratorTest : public ::testing::Test {
  protected:
    // The device reads the same clock that drives the vibrator, so recorded times can be compared
    // with pattern times.
    VibratorTest() : vibrator(device, clock.Fn()) { device.now = &clock.now; }

    // Steps frames of 10 ms up to the given time.
    void RunUntil(double t) {
        // The small margin absorbs the rounding of repeated 0.01 additions, which could otherwise
        // add a frame at the end.
        while (clock.now < t - 1e-9) {
            clock.now += 0.01;
            vibrator.Update();
        }
    }

    FakeClock clock;
    FakeRumble device;
    PatternVibrator vibrator;
};

TEST_F(VibratorTest, LengthsGoToTheDeviceAndStopAPattern) {
    vibrator.Vibrate();
    vibrator.Vibrate(int64_t{120});
    // A negative length reaches the device as 0, since Rumble takes an unsigned number.
    vibrator.Vibrate(int64_t{-5});
    EXPECT_EQ(device.calls, (std::vector<FakeRumble::Call>{
                                {50, PatternVibrator::kDefaultMilliseconds}, {50, 120}, {50, 0}}));
    vibrator.Vibrate({0, 100, 100}, 0);
    // A plain length replaces the endless pattern started just before, so no pattern may be left
    // running.
    vibrator.Vibrate(int64_t{30});
    EXPECT_FALSE(vibrator.PatternRunning());
    device.present = false;
    EXPECT_FALSE(vibrator.HasVibrator());
}

TEST_F(VibratorTest, PatternAlternatesPausesAndRumblesThenEnds) {
    // Entries alternate pause and rumble: 100 ms off, 200 on, 50 off, 300 on. The rumbles are due
    // at 50.1 and at 50.1 + 0.2 + 0.05 = 50.35, and all is over by 50.65.
    vibrator.Vibrate({100, 200, 50, 300}, -1);
    RunUntil(50 + 1.0);
    ASSERT_EQ(device.calls.size(), 3u);  // the stop on start, then two rumbles
    EXPECT_EQ(device.calls[0].ms, 0u);
    EXPECT_EQ(device.calls[1].ms, 200u);
    // The tolerance is one 10 ms frame plus a little, because a rumble can start only at an
    // Update.
    EXPECT_NEAR(device.calls[1].at, 50.1, 0.011);
    EXPECT_EQ(device.calls[2].ms, 300u);
    EXPECT_NEAR(device.calls[2].at, 50.35, 0.011);
    EXPECT_FALSE(vibrator.PatternRunning());
}

TEST_F(VibratorTest, RepeatLoopsFromItsIndexUntilCancelled) {
    vibrator.Vibrate({0, 100, 100}, 1);  // rumble at once, then 100 on / 100 off for ever
    // Rumbles are due every 0.2 seconds, at 50.0, 50.2 and 50.4; stopping at 50.55 leaves out the
    // one at 50.6.
    RunUntil(50 + 0.55);
    std::vector<double> starts;
    for (const FakeRumble::Call& c : device.calls)
        if (c.ms == 100) starts.push_back(c.at);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 50.0, 1e-9);
    EXPECT_NEAR(starts[1], 50.2, 0.011);
    EXPECT_NEAR(starts[2], 50.4, 0.011);
    vibrator.Cancel();
    // Taken after Cancel, so it includes the final 0 ms call that stops the device; nothing may
    // follow it in the next seconds.
    size_t count = device.calls.size();
    RunUntil(52);
    EXPECT_EQ(device.calls.size(), count);
    EXPECT_EQ(device.calls.back().ms, 0u);
}

// A repeat index past the end, or a loop of zero length, plays once; negative
// lengths count as zero.
TEST_F(VibratorTest, PatternsThatCannotLoopPlayOnce) {
    // The first two cases play once: index 5 is past the end, and the loop from index 2 has only
    // zero lengths. The third does loop, its -10 counting as no pause before 100 ms of rumble.
    for (auto [pattern, repeat] : {std::pair{std::vector<int64_t>{0, 100}, 5},
                                   std::pair{std::vector<int64_t>{0, 100, 0, 0}, 2},
                                   std::pair{std::vector<int64_t>{-10, 100}, 0}}) {
        device.calls.clear();
        vibrator.Vibrate(pattern, repeat);
        // The clock runs on from case to case, so the end is set relative to now.
        RunUntil(clock.now + 0.95);
        EXPECT_EQ(vibrator.PatternRunning(), repeat == 0);
        // Stops the looping case before the next one; the 0 ms calls are not counted as rumbles
        // below.
        vibrator.Cancel();
        size_t rumbles = 0;
        for (const FakeRumble::Call& c : device.calls) rumbles += c.ms > 0;
        // The looping case rumbles at 0, 0.1 and so on up to 0.9 seconds, which makes 10 within
        // 0.95 seconds.
        EXPECT_EQ(rumbles, repeat == 0 ? 10u : 1u) << "repeat " << repeat;
    }
}

}  // namespace
