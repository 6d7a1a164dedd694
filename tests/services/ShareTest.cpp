/*
 * Covers two share buttons: one captures a screenshot, waits and then shares the file, the other
 * sends plain text. The tests press a button, step the engine by eighths of a second, and compare
 * the recorded captures and share requests with what that moment should have produced. The
 * screenshot button keeps a guard while a share runs, so several tests press it a second time to
 * prove that the guard was cleared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "services/NativeShare.h"
#include "services/Share.h"

namespace {

using services_test::ReadFile;
using services_test::ServicesFixture;

class ScreenshotShareTest : public ServicesFixture {
  protected:
    explicit ScreenshotShareTest(bool developmentMode = false) : ServicesFixture(developmentMode) {
        // Captures reach the test through this hook, which has to be added before the first frame
        // is stepped.
        engine.AddFrameHook(capture);
        button = NewObject("ShareButton")->AddComponent<NativeShare>();
        button->subject = "My score";
        button->ShareMessage = "I went 1234 far";
    }

    std::string ShotPath() const { return engine.persistentDataPath() + "/screenshot.png"; }

    // Stands for the PNG writer: each capture writes its own number into the file.
    struct NumberedCapture : engine::FrameHook {
        std::vector<std::string>& captures;
        explicit NumberedCapture(std::vector<std::string>& into) : captures(into) {}
        bool Capture(const engine::DrawList&, const std::string& path) override {
            captures.push_back(path);
            // The number is taken after the push, so the first file reads "capture 1". Opening the
            // file truncates it, so its content tells which capture wrote it last.
            std::ofstream(path, std::ios::binary) << "capture " << captures.size();
            return true;
        }
    };

    NativeShare* button = nullptr;
    std::vector<std::string> captures;
    // Declared after captures because it binds a reference to that list.
    NumberedCapture capture{captures};
};

class ScreenshotShareInEditorTest : public ScreenshotShareTest {
  protected:
    // Runs the same button on an engine in development mode, which is what these tests mean by the
    // editor.
    ScreenshotShareInEditorTest() : ScreenshotShareTest(true) {}
};

// The checks stand on both sides of two waits of about half a second: no capture after 3 frames,
// one after 5, no request after 7, one after 9. A change of either delay by a few frames therefore
// fails.
TEST_F(ScreenshotShareTest, CapturesAfterHalfASecondThenSharesExactlyThatFile) {
    button->Share();
    Steps(3);  // 0.375 s
    EXPECT_TRUE(captures.empty());
    Steps(2);  // 0.625 s: captured at the end of a frame
    // An ASSERT, since reading the file is pointless if the capture did not happen.
    ASSERT_EQ(captures, std::vector<std::string>{ShotPath()});
    EXPECT_EQ(ReadFile(ShotPath()), "capture 1");
    Steps(2);  // 0.875 s: still writing
    EXPECT_TRUE(shares.requests.empty());
    Steps(2);  // 1.125 s
    ASSERT_EQ(shares.requests.size(), 1u);
    const platform::ShareRequest& request = shares.requests[0];
    EXPECT_EQ(request.action, platform::kActionSend);
    EXPECT_EQ(request.type, "image/png");
    EXPECT_EQ(request.stream, "file://" + ShotPath());
    EXPECT_EQ(request.subject, "My score");
    EXPECT_EQ(request.text, "I went 1234 far");
    EXPECT_EQ(request.chooserTitle, "Share your score");
}

TEST_F(ScreenshotShareTest, SceneFieldsNameTheFileAndTheSheet) {
    button->ScreenshotName = "best.png";
    button->ShareWindowTittle = "Tell your friends";
    button->Share();
    // Nine frames are 1.125 s, enough for a whole share from press to request.
    Steps(9);
    ASSERT_EQ(shares.requests.size(), 1u);
    EXPECT_EQ(captures, std::vector<std::string>{engine.persistentDataPath() + "/best.png"});
    EXPECT_EQ(shares.requests[0].stream, "file://" + engine.persistentDataPath() + "/best.png");
    EXPECT_EQ(shares.requests[0].chooserTitle, "Tell your friends");
}

TEST_F(ScreenshotShareTest, PressesDuringAShareAreIgnoredAndTheNextShareReplacesTheFile) {
    button->Share();
    Steps(1);
    button->Share();
    // Frames 2 to 7. Had the second press started a share of its own, its capture would show up
    // within the 11 frames stepped before the count is checked.
    Steps(6);
    button->Share();  // 0.875 s: the first share is still running
    Steps(4);
    EXPECT_EQ(captures.size(), 1u);
    ASSERT_EQ(shares.requests.size(), 1u);

    button->Share();  // the first has finished: a new share starts
    Steps(9);
    EXPECT_EQ(captures, (std::vector<std::string>{ShotPath(), ShotPath()}));
    EXPECT_EQ(shares.requests.size(), 2u);
    EXPECT_EQ(ReadFile(ShotPath()), "capture 2");
}

TEST_F(ScreenshotShareTest, DeactivationDuringAShareLeavesTheButtonUsable) {
    button->Share();
    // 0.25 s, before the capture is due, so the deactivation interrupts the first wait.
    Steps(2);
    button->gameObject().SetActive(false);  // e.g. the game-over screen closes
    Steps(9);
    EXPECT_TRUE(captures.empty());
    EXPECT_TRUE(shares.requests.empty());

    button->gameObject().SetActive(true);
    // The interrupted share must not leave the guard set, or this press would be ignored and no
    // request would follow.
    button->Share();
    Steps(9);
    EXPECT_EQ(shares.requests.size(), 1u);
}

TEST_F(ScreenshotShareTest, WithoutAShareServiceTheCaptureStillHappens) {
    // Replaces the fixture's recorders with an empty set of services until the end of this test.
    platform::ScopedServices none({});
    button->Share();
    Steps(9);
    EXPECT_EQ(captures.size(), 1u);
    button->Share();  // and the guard was cleared
    Steps(9);
    EXPECT_EQ(captures.size(), 2u);
}

TEST_F(ScreenshotShareInEditorTest, CapturesWithoutSharingAndClearsTheGuard) {
    button->Share();
    Steps(9);
    button->Share();
    Steps(9);
    // Both captures go to the same path: the second press got past the guard and overwrote the
    // first file.
    EXPECT_EQ(captures, (std::vector<std::string>{ShotPath(), ShotPath()}));
    EXPECT_EQ(ReadFile(ShotPath()), "capture 2");
    EXPECT_TRUE(shares.requests.empty());
}

TEST_F(ScreenshotShareTest, ANameThatLeavesTheDataFolderIsRefused) {
    // The list covers parent folders, subfolders, both kinds of slash, an absolute path, the dot
    // names, an empty name and a line break. Refusal comes before the capture, so no file is
    // written either.
    for (const char* name : {"../outside.png", "sub/shot.png", "..", ".", "", "..\\up.png",
                             "/tmp/abs.png", "new\nline.png"}) {
        SCOPED_TRACE(name);
        // A new log for each name, so the message of an earlier refusal cannot satisfy the check
        // for a later one.
        engine::LogCapture log;
        button->ScreenshotName = name;
        button->Share();
        Steps(9);
        EXPECT_TRUE(captures.empty());
        EXPECT_TRUE(shares.requests.empty());
        EXPECT_TRUE(
            log.Contains("Share refused: the screenshot name must be a file name without folders"));
    }
}

TEST_F(ScreenshotShareTest, TheFileAddressIsPercentEncoded) {
    // The file on disk keeps the name as typed, while the address needs escapes: space becomes
    // %20, # becomes %23 and % becomes %25. Unescaped, # would start a fragment and cut the name
    // short.
    button->ScreenshotName = "my best #1 100%.png";
    button->Share();
    Steps(9);
    ASSERT_EQ(shares.requests.size(), 1u);
    EXPECT_EQ(captures,
              std::vector<std::string>{engine.persistentDataPath() + "/my best #1 100%.png"});
    EXPECT_EQ(shares.requests[0].stream,
              "file://" + engine.persistentDataPath() + "/my%20best%20%231%20100%25.png");
}

class TextShareTest : public ServicesFixture {};

// Unlike the screenshot button, this one has no guard: two presses in one frame give two requests.
// They are sent when the frame is stepped, so the list is still empty straight after the presses.
TEST_F(TextShareTest, EveryPressSharesTheTextAtTheEndOfTheFrame) {
    auto* button = NewObject()->AddComponent<Share>();
    EXPECT_EQ(button->subject, "Subject text");
    EXPECT_EQ(button->body, "https://store.test/game");  // from the settings file
    button->OnShare();
    button->OnShare();
    EXPECT_TRUE(shares.requests.empty());
    Steps(1);
    ASSERT_EQ(shares.requests.size(), 2u);
    for (const platform::ShareRequest& request : shares.requests) {
        EXPECT_EQ(request.action, platform::kActionSend);
        EXPECT_EQ(request.type, "text/plain");
        EXPECT_EQ(request.stream, "");
        EXPECT_EQ(request.subject, "Subject text");
        EXPECT_EQ(request.text, "https://store.test/game");
        EXPECT_EQ(request.chooserTitle, "Share Via");
    }
}

// Development mode holds back the screenshot share but not the text share, so this suite expects a
// request where the screenshot one expects none.
class TextShareInEditorTest : public ServicesFixture {
  protected:
    TextShareInEditorTest() : ServicesFixture(true) {}
};

TEST_F(TextShareInEditorTest, SharesInTheEditorToo) {
    auto* button = NewObject()->AddComponent<Share>();
    button->body = "see you";
    button->OnShare();
    Steps(1);
    ASSERT_EQ(shares.requests.size(), 1u);
    EXPECT_EQ(shares.requests[0].text, "see you");
}

}  // namespace
